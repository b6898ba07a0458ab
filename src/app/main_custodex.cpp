// Custodex, the desktop edition.
#include "app/program.h"

int main(int argc, char** argv) { return App::runProgram(argc, argv); }
