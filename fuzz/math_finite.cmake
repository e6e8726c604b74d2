# Vector, rotation, plane, noise and camera math: finite input must give finite output.
tovik_fuzzer(math_finite ${CMAKE_SOURCE_DIR}/fuzz/math_finite.cpp tovik_graphics)
