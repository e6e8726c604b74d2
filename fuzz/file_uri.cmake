# The file URIs of the desktop portal's save dialog.
tovik_fuzzer(file_uri ${CMAKE_SOURCE_DIR}/fuzz/file_uri.cpp tovik_platform_portal)
