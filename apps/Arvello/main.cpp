// The Arvello program.

#include "shell/window/ProgramShell.h"

// Starts the windowed shell for the Arvello program and returns its exit code.
int main(int argc, char** argv) { return halfplane::runProgram(halfplane::ProgramId::Arvello, argc, argv); }
