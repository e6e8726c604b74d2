# One physics step of a 40-part creature (springs, gravity, update, floor contact), and its
# projection and drawing.
tovik_bench(physics_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/physics_bench.cpp LIBS tovik_creature)
