// What the command line asks of the program before any window opens: a file
// manager hands over one data file; --help and --version answer on the
// terminal, so they need no display.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace App {

// The exit status when the program ends at once: --help and --version write
// to out and answer 0; an option it does not know, or more than one file,
// writes the usage line to err and answers 2. None when the program runs
// (with no argument or one file).
std::optional<int> answerCommandLine(const std::vector<std::string>& arguments,
                                     std::ostream& out, std::ostream& err);

}  // namespace App
