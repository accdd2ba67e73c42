// The Ostrel program.

#include "apps/shell/ProgramShell.h"

int main(int argc, char** argv) { return halfplane::runProgram(halfplane::ProgramId::Ostrel, argc, argv); }
