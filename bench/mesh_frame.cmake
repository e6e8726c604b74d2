# The dogs' collar mesh: a steady frame with it, with the ellipsoid instead and without, and the
# band's own projection and drawing.
tovik_bench(mesh_frame_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/mesh_frame_bench.cpp LIBS tovik_dog tovik_testframes)
target_compile_definitions(mesh_frame_bench PRIVATE TOVIK_DATA_DIR="${TOVIK_DATA_DIR}")
