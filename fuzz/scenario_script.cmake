tovik_fuzzer(scenario_script ${CMAKE_SOURCE_DIR}/fuzz/scenario_script.cpp tovik_app)
