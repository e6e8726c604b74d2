// The tovik executable.
#include "app/program_entry.h"

int main(int argc, char** argv) { return tovik::RunProgram(argc, argv); }
