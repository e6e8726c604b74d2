# The recording a replay reads: any bytes parsed; what reads is written back and reads the same.
tovik_fuzzer(recording_text ${CMAKE_SOURCE_DIR}/fuzz/recording_text.cpp tovik_app)
