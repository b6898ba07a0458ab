/*
 * Decides from the arguments alone whether the program ends at once, and with which exit status.
 * answerWithoutDisplay is the early pass and hands over to answerCommandLine only for the two
 * options it can be sure of; answerCommandLine gives the full judgement. Both write to the
 * caller's streams and return an empty optional when the run should go on.
 */
#include "app/command_line.h"

#include <algorithm>

#include "util/edition.h"
#include "util/shell_state.h"

namespace App {

namespace {

std::string commandName() {
    return portableBuild ? "roamdex" : "custodex";
}

std::string usageLine() {
    return "Usage: " + commandName() + " [--help | --version | FILE]\n";
}

std::string helpText() {
    return usageLine() + "\n" + programTitle() +
           " keeps logins, bookmarks and other secrets in one encrypted data file.\n"
           "\n"
           "  FILE       open FILE as the data file (an encrypted export, .cxe)\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n";
}

// "-" alone names no file here either: the program reads no standard input.
bool isOption(const std::string& argument) {
    return !argument.empty() && argument[0] == '-';
}

}  // namespace

std::optional<int> answerCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                                     std::ostream& err) {
    // The first option decides, as the usual command-line tools do.
    for (const std::string& argument : arguments) {
        // The two known options start with '-' as well, so they are tested before isOption would
        // refuse them.
        if (argument == "--help") {
            out << helpText();
            return 0;
        }
        if (argument == "--version") {
            out << programTitle() << ' ' << programVersion << '\n';
            return 0;
        }
        if (isOption(argument)) {
            err << commandName() << ": unknown option '" << argument << "'\n" << usageLine();
            return 2;
        }
    }
    // Counted only after the loop, so two files followed by --help still print the help and give
    // 0. An empty argument is no option and counts as a file.
    if (arguments.size() > 1) {
        err << commandName() << ": only one file can be opened\n" << usageLine();
        return 2;
    }
    return std::nullopt;
}

std::optional<int> answerWithoutDisplay(const std::vector<std::string>& arguments,
                                        std::ostream& out, std::ostream& err) {
    const auto first = std::find_if(arguments.begin(), arguments.end(), isOption);
    if (first == arguments.end() || (*first != "--help" && *first != "--version"))
        return std::nullopt;
    // Whatever stands before the found option is a plain argument, which the loop there passes
    // over, so both functions settle on the same option: "a.cxe --version" prints the version.
    return answerCommandLine(arguments, out, err);
}

}  // namespace App
