// Which names and sizes make a skin file, and which account names may be
// used, as tables.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "prefs/account_names.h"
#include "prefs/skin_files.h"

namespace {

// Checks the rules for skin files and account names by running tables of inputs through the
// functions in Prefs. A skin is a file ending in .pct in either case, smaller than 800000 bytes,
// with 1 to 45 characters before the ending; otherwise skinOfFile gives nullopt. The account table
// pairs each name with its reason for refusal.
TEST(SkinFiles, OnlySmallPctFilesWithShortNamesAreSkins) {
    const struct {
        std::string name;
        int64_t bytes;
        std::optional<std::string> skin;
    } cases[] = {
        {"Ocean.pct", 10240, "Ocean"},
        {"Ocean.PCT", 10240, "Ocean"},
        {"Big.pct", 800000, std::nullopt},
        {"Nearly.pct", 799999, "Nearly"},
        {"notes.txt", 10, std::nullopt},
        {".pct", 10, std::nullopt},
        {"pct", 10, std::nullopt},
        {std::string(45, 'a') + ".pct", 10, std::string(45, 'a')},
        {std::string(46, 'a') + ".pct", 10, std::nullopt},
        {"Été.pct", 10, "Été"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Prefs::skinOfFile(c.name, c.bytes), c.skin) << c.name;
    }
    EXPECT_EQ(Prefs::skinFileName("Ocean"), "Ocean.pct");
}

// Reserved words match in any letter case, so dEFAULT is refused like Default. Spaces count as
// characters, so a name of three spaces is accepted while an empty one is not; the ë in Zoë is
// refused.
TEST(AccountNames, ReservedEmptyAndForeignCharactersAreRefused) {
    using Prefs::AccountNameRefusal;
    const struct {
        const char* name;
        AccountNameRefusal refusal;
    } cases[] = {
        {"Bob", AccountNameRefusal::None},         {" Bob 2 ", AccountNameRefusal::None},
        {"   ", AccountNameRefusal::None},         {"Default", AccountNameRefusal::Reserved},
        {"dEFAULT", AccountNameRefusal::Reserved}, {"NONE", AccountNameRefusal::Reserved},
        {"", AccountNameRefusal::Empty},           {"a-b", AccountNameRefusal::Characters},
        {"../x", AccountNameRefusal::Characters},  {"Zoë", AccountNameRefusal::Characters},
        {"tab\t", AccountNameRefusal::Characters},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Prefs::accountNameRefusal(c.name), c.refusal) << c.name;
    }
}

}  // namespace
