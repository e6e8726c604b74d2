tovik_bench(soundgen_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/soundgen_bench.cpp LIBS tovik_soundgen)
