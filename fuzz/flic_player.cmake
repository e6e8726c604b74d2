# The FLIC animation player: header, frame loop and every chunk decoder.
tovik_fuzzer(flic_player ${CMAKE_SOURCE_DIR}/fuzz/flic_player.cpp tovik_graphics)
