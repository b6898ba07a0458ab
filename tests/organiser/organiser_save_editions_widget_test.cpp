// Every write of the organiser goes to this edition's data file: "Prefs.txt"
// in the Data folder for the portable edition, the logged-in account's file
// for the desktop one; never the other.
#include "util/edition.h"
#include "organiser/organiser_fixture.h"

namespace {

using organisertest::OrganiserTest;

TEST_F(OrganiserTest, EveryChangeGoesToThisEditionsDataFile) {
    store({{"Mail", "Work"}, {"Site", "Bookmark", "u", "p", "site.org"}});
    organise([&](OrganizeServicesDialog& w) {
        choose(w.CategoryListbox, "Work");
        testsupport::dropOnRow(w.CategoryListbox, rowOf(w.CategoryListbox, "Unsorted"),
                               *testsupport::textDrag("\tMail"));
        EXPECT_EQ(App::portablePrefsFile.exists(), App::portableBuild);
        EXPECT_EQ(Store::accountPrefsFile.exists(), !App::portableBuild);
    });
}

TEST_F(OrganiserTest, WhileTheWritersGateIsShutAChangeStaysInMemory) {
    store({{"Mail", "Work"}});
    Store::isVaultLoaded = false;
    organise([&](OrganizeServicesDialog& w) {
        choose(w.CategoryListbox, "Work");
        testsupport::dropOnRow(w.CategoryListbox, rowOf(w.CategoryListbox, "Unsorted"),
                               *testsupport::textDrag("\tMail"));
    });
    EXPECT_EQ(Store::serviceCategories[0], "Unsorted");
    EXPECT_FALSE(App::portablePrefsFile.exists());
    EXPECT_FALSE(Store::accountPrefsFile.exists());
}

}  // namespace
