# The settings text: any bytes read, written back and read again the same; every stored value
# read through its typed reader, and the window's place corrected.
tovik_fuzzer(settings_file ${CMAKE_SOURCE_DIR}/fuzz/settings_file.cpp tovik_app)
