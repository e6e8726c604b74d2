# The scene's scenario commands run on a live headless program: pointer, keys, stimuli, scene
# kinds, dogs, placing and gadgets with any arguments.
tovik_fuzzer(scene_commands ${CMAKE_SOURCE_DIR}/fuzz/scene_commands.cpp tovik_app)
