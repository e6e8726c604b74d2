# Behavior trees: one tick of a creature's tree, and reading behavior files in both forms.
tovik_bench(behavior_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/behavior_bench.cpp LIBS tovik_behavior)
target_compile_definitions(behavior_bench PRIVATE TOVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
