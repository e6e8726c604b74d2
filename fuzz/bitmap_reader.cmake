# The BMP reader and the conversion of what it accepts into surfaces of other sizes.
tovik_fuzzer(bitmap_reader ${CMAKE_SOURCE_DIR}/fuzz/bitmap_reader.cpp tovik_graphics)
