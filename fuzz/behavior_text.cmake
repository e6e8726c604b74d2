# The "SoftPoses" text reader of behavior files, and the tree form reader behind it.
tovik_fuzzer(behavior_text ${CMAKE_SOURCE_DIR}/fuzz/behavior_text.cpp tovik_behavior)
