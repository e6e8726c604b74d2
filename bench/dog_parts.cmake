# A dog's parts at the size the headless frames draw them: many small polygons in the fill, lit and
# shadow modes, and a textured part's mesh refitted as the part moves.
tovik_bench(dog_parts_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/dog_parts_bench.cpp LIBS tovik_body tovik_graphics)
