# Surfaces: polygon fill, blits, fills and text at window sizes.
tovik_bench(graphics_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/graphics_bench.cpp
            LIBS tovik_graphics tovik_platform_text)
