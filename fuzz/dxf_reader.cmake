# The DXF reader of body-part meshes, and the projection and rasteriser of what it reads.
tovik_fuzzer(dxf_reader ${CMAKE_SOURCE_DIR}/fuzz/dxf_reader.cpp tovik_creature)
