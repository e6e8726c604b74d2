# The tree container reader.
tovik_fuzzer(tree_reader ${CMAKE_SOURCE_DIR}/fuzz/tree_reader.cpp tovik_files)
