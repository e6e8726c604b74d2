# The mixer's cost per block with many voices, and the delay from PlayWAV to sound.
tovik_bench(bench_sound_mixer SOURCES ${CMAKE_SOURCE_DIR}/bench/sound_mixer.cpp
            LIBS tovik_sound tovik_platform_headless tovik_platform_sdl)
