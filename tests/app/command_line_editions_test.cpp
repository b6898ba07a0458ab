// The command line of both editions: the answers given on the terminal
// before any window, and the arguments left for the program to open.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "util/edition.h"

namespace {

// The name that the usage and error lines carry, which differs by edition, so that one set of
// expectations serves both builds.
std::string command() {
    return App::portableBuild ? "roamdex" : "custodex";
}
std::string title() {
    return App::portableBuild ? "Roamdex" : "Custodex";
}

// The outcome of one call. An unset status means the program goes on to run; a set one is the exit
// status to end with.
struct Answer {
    std::optional<int> status;
    std::string out;
    std::string err;
};

Answer answer(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> status = App::answerCommandLine(arguments, out, err);
    return {status, out.str(), err.str()};
}

TEST(CommandLineTest, HelpAndVersionAnswerOnStandardOutput) {
    const Answer version = answer({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, title() + " 8.2.5\n");
    EXPECT_EQ(version.err, "");

    const Answer help = answer({"--help"});
    EXPECT_EQ(help.status, 0);
    // rfind from position 0 can match only at the very front, so 0 means the help begins with the
    // usage line; what follows it is left open.
    EXPECT_EQ(help.out.rfind("Usage: " + command() + " [--help | --version | FILE]\n", 0), 0u)
        << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos);
    EXPECT_EQ(help.err, "");
}

TEST(CommandLineTest, AnythingElseThatLooksLikeAnOptionIsAUsageError) {
    const std::string usage = "Usage: " + command() + " [--help | --version | FILE]\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    };
    // An option is refused after a file too, and a lone "-" counts as an option. Each row needs at
    // least one argument, since the trace below calls back().
    const Case cases[] = {
        {{"--versio"}, command() + ": unknown option '--versio'\n" + usage},
        {{"-h"}, command() + ": unknown option '-h'\n" + usage},
        {{"-"}, command() + ": unknown option '-'\n" + usage},
        {{"/tmp/a.cxe", "--bogus"}, command() + ": unknown option '--bogus'\n" + usage},
        {{"/tmp/a.cxe", "/tmp/b.cxe"}, command() + ": only one file can be opened\n" + usage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const Answer a = answer(c.arguments);
        EXPECT_EQ(a.status, 2);
        EXPECT_EQ(a.out, "");
        EXPECT_EQ(a.err, c.err);
    }
    // The first option decides.
    EXPECT_EQ(answer({"--bogus", "--help"}).status, 2);
    // Status 0, not 2: what follows the deciding option is not checked.
    EXPECT_EQ(answer({"--version", "--bogus"}).status, 0);
}

// Before the application object, which needs a display, only --help and
// --version are answered, when they come first: any other option may be
// Qt's own (-session, -display), which that object takes out first.
TEST(CommandLineTest, WithoutADisplayOnlyHelpAndVersionAreAnswered) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<int> status;
    };
    // A file in front of --version does not hide it, but another option does: in "-session 1234abc
    // --help" the first option is -session, so nothing is answered yet.
    const Case cases[] = {
        {{"--help"}, 0},
        {{"--version", "--bogus"}, 0},
        {{"/tmp/a.cxe", "--version"}, 0},
        {{"--bogus", "--help"}, std::nullopt},
        {{"-session", "1234abc", "--help"}, std::nullopt},
        {{"-session", "1234abc"}, std::nullopt},
        {{"/tmp/a.cxe", "/tmp/b.cxe"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The last row has no arguments, and front() on an empty vector is undefined.
        SCOPED_TRACE(c.arguments.empty() ? "no argument" : c.arguments.front());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(App::answerWithoutDisplay(c.arguments, out, err), c.status);
        // Output appears exactly when a status is returned. The error stream stays empty even for
        // two files, which the full check refuses with status 2.
        EXPECT_EQ(out.str().empty(), !c.status.has_value());
        EXPECT_EQ(err.str(), "");
    }
}

// An empty argument passes as a file name here: it is neither an option nor an error.
TEST(CommandLineTest, NoArgumentOrOneFileRunsTheProgram) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{}, {"/tmp/a.cxe"}, {"relative name.cxe"}, {""}}) {
        const Answer a = answer(arguments);
        EXPECT_FALSE(a.status.has_value());
        EXPECT_EQ(a.out + a.err, "");
    }
}

}  // namespace
