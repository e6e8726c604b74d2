# The WAV reader: canonical headers checked against the bytes that follow them.
tovik_fuzzer(wav_reader ${CMAKE_SOURCE_DIR}/fuzz/wav_reader.cpp tovik_sound)
# The song file check that runs before a song reaches the synthesiser.
tovik_fuzzer(wav_midi_check ${CMAKE_SOURCE_DIR}/fuzz/wav_midi_check.cpp tovik_sound)
if(TOVIK_FUZZ)
  # The readers live in the library: it needs the coverage and sanitizer instrumentation too.
  target_compile_options(tovik_sound PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
endif()
