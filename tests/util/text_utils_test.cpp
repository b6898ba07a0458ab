// Module1's text and key routines.
#include "util/text_utils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "util/shell_state.h"
#include "platform/system_information.h"
#include "util/key_utils.h"
#include "util/os_check.h"

namespace {

// Cutting stops at the first character that is neither a carriage return nor a line feed. A
// leading space therefore protects the break behind it, and the break at the end of "abc\n" stays.
TEST(RemoveLeadingCRLF, CutsOnlyTheLineBreaksAtTheFront) {
    const struct {
        std::string text, expected;
    } cases[] = {
        {"", ""},
        {"\r\n\rabc\n", "abc\n"},
        {" \rabc", " \rabc"},
        {"\tabc", "\tabc"},
        {"\r\r\r", ""},
        {"\n\n\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Module1::removeLeadingCRLF(c.text), c.expected) << c.text;
}

TEST(IsAllDigits, OnlyANonEmptyTextOfTheTenDigits) {
    // The last of these is too large for a 32-bit integer, so the check has to look at characters
    // and not convert the text.
    for (const char* yes : {"007", "0", "123456789012"})
        EXPECT_TRUE(Module1::isAllDigits(yes)) << yes;
    for (const char* no : {"", "12 3", "1.5", "+1", "-1", "12a", "\xd9\xa3" /* Arabic-Indic 3 */}) {
        EXPECT_FALSE(Module1::isAllDigits(no)) << no;
    }
    // The length of 4 keeps the NUL and the 3 in the string; without it the text would end at "12"
    // and pass. The literal is split because "\03" would be read as a single octal escape.
    EXPECT_FALSE(
        Module1::isAllDigits(std::string("12\0"
                                         "3",
                                         4)))
        << "a NUL is no digit";
}

TEST(SetToUTF8, KeepsEveryByte) {
    // The bytes ff and fe do not occur in valid UTF-8, so the text has to pass through without
    // being checked or repaired.
    const std::string bytes = "caf\xc3\xa9 \xff\xfe";
    EXPECT_EQ(Module1::setToUTF8(bytes), bytes);
}

TEST(ItsAControlKey, BackspaceDeleteAndTheSideArrowsOnly) {
    for (int code : {8, 127, 28, 29}) {
        EXPECT_TRUE(Module1::itsAControlKey(std::string(1, static_cast<char>(code)))) << code;
    }
    // 30 and 31 directly follow the accepted 28 and 29 but are refused.
    for (int code : {30, 31, 9, 13, 27, 3, int{'a'}}) {
        EXPECT_FALSE(Module1::itsAControlKey(std::string(1, static_cast<char>(code)))) << code;
    }
    // The whole text is compared, so two accepted characters together do not count as one.
    EXPECT_FALSE(Module1::itsAControlKey("\x08\x08")) << "two characters";
    EXPECT_FALSE(Module1::itsAControlKey(""));
}

TEST(ItsAControlKey, ReadsTheProgramWideCharacters) {
    const std::string saved = App::deleteChar;
    // The characters are read at each call: with this change 1e is accepted and 7f no longer is.
    App::deleteChar = "\x1e";
    EXPECT_TRUE(Module1::itsAControlKey("\x1e"));
    EXPECT_FALSE(Module1::itsAControlKey("\x7f"));
    // EXPECT failures do not leave the test, so this line is reached even when a check above
    // fails.
    App::deleteChar = saved;
}

// Replaces the source of the system's version text for the length of a scope and puts the earlier
// one back at its end.
class OsVersion {
public:
    explicit OsVersion(platform::OsVersionSource source)
        : previous_(platform::setOsVersionSource(std::move(source))) {}
    ~OsVersion() { platform::setOsVersionSource(previous_); }

private:
    platform::OsVersionSource previous_;
};

TEST(IsMacOSX, TheVersionTextMustBeginWithMacOSX) {
    // Only the beginning of the text counts, so the bare "Mac OS X" passes without a number, while
    // "Mac OS" is too short and "OS X 10.11" starts too late.
    const struct {
        const char* version;
        bool mac;
    } cases[] = {
        {"Mac OS X 10.9.5", true},
        {"Mac OS X", true},
        {"macOS 12.6", false},
        {"OS X 10.11", false},
        {"Windows 7", false},
        {"Mac OS", false},
        {"", false},
        {"Linux 6.1.0-18-amd64", false},
    };
    for (const auto& c : cases) {
        // The lambda refers to c, which is fine because the replacement ends with each pass of the
        // loop.
        OsVersion version([&] { return std::string(c.version); });
        EXPECT_EQ(Module1::isMacOSX(), c.mac) << c.version;
    }
}

TEST(IsMacOSX, FalseOnThisSystemAndAFailurePassesToTheCaller) {
    // No replacement is in force here, so this reads the real system, which the test expects to be
    // Linux. rfind with position 0 tests only the beginning of the text.
    EXPECT_EQ(platform::osVersionString().rfind("Linux ", 0), 0u) << platform::osVersionString();
    EXPECT_FALSE(Module1::isMacOSX());
    // The return type has to be written out: a body that only throws would otherwise give a lambda
    // returning void.
    OsVersion failing([]() -> std::string { throw std::runtime_error("no information"); });
    EXPECT_THROW(Module1::isMacOSX(), std::runtime_error);
}

}  // namespace
