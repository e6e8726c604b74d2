# The DXF reader of body-part meshes, and the projection and rasteriser of what it reads.
tovik_fuzzer(dxf_reader ${CMAKE_SOURCE_DIR}/fuzz/dxf_reader.cpp tovik_creature)
if(TOVIK_FUZZ)
  # The projection and the rasteriser live in the graphics library: it needs the instrumentation.
  target_compile_options(tovik_graphics PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
endif()
