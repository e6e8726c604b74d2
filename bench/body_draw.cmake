# Projecting and drawing shaded ellipsoids: the cost of a creature's parts per frame.
tovik_bench(body_draw_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/body_draw.cpp LIBS tovik_body)
