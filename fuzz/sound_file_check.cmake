tovik_fuzzer(sound_file_check ${CMAKE_SOURCE_DIR}/fuzz/sound_file_check.cpp tovik_soundgen)
