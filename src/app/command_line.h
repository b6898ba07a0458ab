// What the command line asks of the program before any window opens: a file
// manager hands over one data file; --help and --version answer on the
// terminal, so they need no display. Qt's own options (-session, with which a
// desktop session restores the program, -display, -style and the like) are
// the application object's: the program judges what that object leaves.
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
std::optional<int> answerCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                                     std::ostream& err);

// The answer given before the application object exists, with no display:
// answerCommandLine's when the first option is --help or --version. None
// otherwise, since any other option may be Qt's.
std::optional<int> answerWithoutDisplay(const std::vector<std::string>& arguments,
                                        std::ostream& out, std::ostream& err);

}  // namespace App
