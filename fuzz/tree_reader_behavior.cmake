# The tree form of behavior files, built on the tree container reader.
tovik_fuzzer(tree_reader_behavior ${CMAKE_SOURCE_DIR}/fuzz/tree_reader_behavior.cpp tovik_behavior)
