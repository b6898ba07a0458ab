// The texts of the '.cxe' association: a program path reaches the desktop
// entry's command as one argument whatever it holds, and the user's
// mimeapps.list keeps every other line.
#include "app/xdg_association.h"

#include <gtest/gtest.h>

namespace {

// Two layers of escaping meet in the Exec line. Inside the quotes a backslash goes before a quote,
// dollar sign, backtick or backslash, and the entry's string format then doubles that backslash.
// So a quote in the path is written as two backslashes and a quote, and one backslash becomes
// four. A percent sign is doubled instead, or %u would be read as a field code.
TEST(XdgAssociationTest, TheProgramPathIsOneQuotedArgument) {
    struct Case {
        std::string path;
        std::string exec;
    };
    const Case cases[] = {
        {"/opt/custodex/custodex", "Exec=\"/opt/custodex/custodex\" %f\n"},
        {"/opt/my apps/custodex", "Exec=\"/opt/my apps/custodex\" %f\n"},
        {"/opt/a\"b/c", "Exec=\"/opt/a\\\\\"b/c\" %f\n"},
        {"/opt/$HOME`x`/c", "Exec=\"/opt/\\\\$HOME\\\\`x\\\\`/c\" %f\n"},
        {"/opt/back\\slash", "Exec=\"/opt/back\\\\\\\\slash\" %f\n"},
        {"/opt/100%u/c", "Exec=\"/opt/100%%u/c\" %f\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_NE(App::cxeDesktopEntry(c.path).find(c.exec), std::string::npos)
            << App::cxeDesktopEntry(c.path);
    }
    // A line break in the path would start a second Exec line, so the whole entry is refused with
    // an empty text.
    EXPECT_EQ(App::cxeDesktopEntry("/opt/bad\nExec=rm"), "") << "no line of its own";
}

// The four cases are an empty list, a list without the section (appended after a blank line), a
// list whose section names another program (replaced in place) and one whose section lacks the
// type (added at the section's end, before the next header).
TEST(XdgAssociationTest, TheDefaultIsSetAndEverythingElseKept) {
    struct Case {
        std::string before;
        std::string after;
    };
    const std::string ours = "application/x-custodex-document=custodex-document.desktop;";
    const Case cases[] = {
        {"", "[Default Applications]\n" + ours + "\n"},
        {"[Added Associations]\na=b;\n",
         "[Added Associations]\na=b;\n\n[Default Applications]\n" + ours + "\n"},
        {"[Default Applications]\napplication/x-custodex-document=other.desktop;\nx=y;\n"
         "[Other]\nk=v\n",
         "[Default Applications]\n" + ours + "\nx=y;\n[Other]\nk=v\n"},
        {"[Default Applications]\nx=y;\n[Other]\nk=v\n",
         "[Default Applications]\nx=y;\n" + ours + "\n[Other]\nk=v\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        const std::string after = App::withDefaultApplication(
            c.before, "application/x-custodex-document", "custodex-document.desktop");
        EXPECT_EQ(after, c.after);
        // Reads the result back, so writer and reader agree on the format.
        EXPECT_EQ(App::defaultApplicationFor(after, "application/x-custodex-document"),
                  "custodex-document.desktop");
    }
    // The extension matches whatever its case, and the type is the middle field of the line found.
    EXPECT_EQ(App::cxeTypeInGlobs("# c\n50:text/x-a:*.txt\n50:application/x-b:*.CXE\n"),
              "application/x-b");
    EXPECT_FALSE(App::cxeTypeInGlobs("50:text/x-a:*.txt\n").has_value());
}

}  // namespace
