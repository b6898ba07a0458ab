// The program's start: the framework's set-up, the event loop and the final
// clean-up, shared by both editions.
#pragma once

namespace App {
int runProgram(int argc, char** argv);
}
