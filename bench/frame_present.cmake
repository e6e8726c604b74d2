tovik_bench(frame_present_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/frame_present_bench.cpp LIBS tovik_app)
