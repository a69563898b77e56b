// The program's entry: no options; the dialogue on standard input and output is the interface,
// and standard error tells of result files that a search could not write whole.
#include "console/program.h"

int main() { return runConsoleProgram(); }
