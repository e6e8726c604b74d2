# The interface's scenario commands run on a live headless program: menus, dialogs, typed text,
# keys and the pointer with any arguments.
tovik_fuzzer(interface_commands ${CMAKE_SOURCE_DIR}/fuzz/interface_commands.cpp tovik_app)
