// The generator's passwords: their length, the characters of each position
// and the last position's set, over many draws.
#include "editing/password_generator.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/random.h"

namespace {

// These sets serve as membership tests, so their order does not matter here; the random seam test
// spells out its expected characters itself.
const std::string kDigits = "1234567890";
const std::string kAlphanumeric = "1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kHex = "1234567890ABCDEF";
const std::string kMarks = "!@#$%^&*()-+";
// Built from the two sets above, so it must stay below them: objects in one file are initialised
// from top to bottom. It holds 62 + 12 = 74 characters.
const std::string kSpecial = kAlphanumeric + kMarks;

// An empty text passes, which the length-1 cases rely on: their part before the last character is
// empty.
bool allIn(const std::string& text, const std::string& set) {
    return text.find_first_not_of(set) == std::string::npos;
}

// The final character may come from a narrower set than the rest, so body covers the positions
// before it and last covers it alone.
struct Case {
    const char* type;
    int length;
    std::string body;
    std::string last;
};

// The three spellings of "Alphanumeric" show that letter case is ignored, and "anything else" that
// an unknown type falls back to hexadecimal.
TEST(PasswordGeneratorTest, EveryPositionDrawsFromItsSetOverManyDraws) {
    const Case cases[] = {
        {"Alphanumeric", 12, kAlphanumeric, kDigits},
        {"alphanumeric", 1, kDigits, kDigits},
        {"AlphaNumeric", 16, kAlphanumeric, kDigits},
        {"Numeric", 4, kDigits, kDigits},
        {"Special", 8, kSpecial, kMarks},
        {"Special", 1, kMarks, kMarks},
        {"Hexadecimal", 512, kHex, kHex},
        {"anything else", 20, kHex, kHex},
    };
    for (const Case& c : cases) {
        for (int draw = 0; draw < 300; ++draw) {
            const std::string p = Editing::generatePassword(c.type, c.length);
            // Must be an ASSERT: the lines below take size() - 1 and back(), which need at least
            // one character.
            ASSERT_EQ(p.size(), static_cast<size_t>(c.length)) << c.type;
            ASSERT_TRUE(allIn(p.substr(0, p.size() - 1), c.body)) << c.type << " " << p;
            ASSERT_NE(c.last.find(p.back()), std::string::npos) << c.type << " " << p;
        }
    }
}

TEST(PasswordGeneratorTest, ManyDrawsReachEveryCharacterOfTheSet) {
    std::string seen;
    // Of the 8000 characters, 200 are last positions holding marks alone. The other 7800 are
    // spread over 74 characters, about 105 of each with even draws, so a missing one points to the
    // generator and not to chance.
    for (int draw = 0; draw < 200; ++draw)
        seen += Editing::generatePassword("Special", 40);
    for (char c : kSpecial)
        EXPECT_NE(seen.find(c), std::string::npos) << c;
}

TEST(PasswordGeneratorTest, ALengthBelowOneGivesNothing) {
    EXPECT_EQ(Editing::generatePassword("Alphanumeric", 0), "");
    EXPECT_EQ(Editing::generatePassword("Numeric", -5), "");
    EXPECT_EQ(Editing::generateButtonPassword("Alphanumeric", 0), "");
}

// Here "Special" falls through to the hexadecimal set, unlike in generatePassword, while the
// alphanumeric type still ends in a digit.
TEST(PasswordGeneratorTest, TheButtonKnowsNoSpecialMix) {
    for (int draw = 0; draw < 100; ++draw) {
        EXPECT_TRUE(allIn(Editing::generateButtonPassword("Special", 10), kHex));
        EXPECT_TRUE(allIn(Editing::generateButtonPassword("Numeric", 10), kDigits));
        const std::string a = Editing::generateButtonPassword("AlphaNumeric", 10);
        EXPECT_TRUE(allIn(a, kAlphanumeric));
        EXPECT_NE(kDigits.find(a.back()), std::string::npos);
    }
}

TEST(PasswordGeneratorTest, DrawsComeFromTheRandomSeam) {
    // A source of zero bytes always draws the first character of each set.
    fw::setRandomSource([](unsigned char* out, size_t n) {
        for (size_t i = 0; i < n; ++i)
            out[i] = 0;
    });
    // Two body positions give the first character of the whole mix, "1", and the last gives the
    // first mark, "!".
    EXPECT_EQ(Editing::generatePassword("Special", 3), "11!");
    EXPECT_EQ(Editing::generatePassword("Hexadecimal", 2), "11");
    // Takes the zero source away, so that later tests do not draw from it. The checks above are
    // EXPECTs, so this line is reached even when one fails.
    fw::setRandomSource({});
}

}  // namespace
