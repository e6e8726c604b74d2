# Picture generator: painting and laying out each kind of picture (the build paints them all).
tovik_bench(picgen_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/picgen_bench.cpp LIBS tovik_picgen)
