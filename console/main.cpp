// The program's entry: --help and --version, or the dialogue on standard input and output, with
// what the program tells the player beyond it on standard error.
#include "console/program.h"

int main(int argc, char** argv) { return runConsoleProgram(argc, argv); }
