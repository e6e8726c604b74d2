# A whole frame of the playfield with the dog and the ball (full redraw and steady), and one
# simulation step of the scene.
tovik_bench(frame_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/frame_bench.cpp LIBS tovik_dog tovik_testscenes tovik_testframes)
target_compile_definitions(frame_bench PRIVATE TOVIK_DATA_DIR="${TOVIK_DATA_DIR}")
