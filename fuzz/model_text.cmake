# The "SoftAnimal" text model reader and the tree form reader of creature models; what they
# accept is stepped by the physics and written back.
tovik_fuzzer(model_text ${CMAKE_SOURCE_DIR}/fuzz/model_text.cpp tovik_creature)
tovik_fuzzer(model_tree ${CMAKE_SOURCE_DIR}/fuzz/model_tree.cpp tovik_creature)
if(TOVIK_FUZZ)
  # The readers and the physics live in the libraries: they need the instrumentation too.
  target_compile_options(tovik_creature PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  target_compile_options(tovik_body PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
endif()
