tovik_bench(tovik_bench_backdrop SOURCES ${CMAKE_SOURCE_DIR}/bench/backdrop_bench.cpp LIBS tovik_graphics)
