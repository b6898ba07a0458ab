// The table of prefDict's items a load noted as it set the keys, for the
// portable edition's merge that reads the running store next.
#include "store/loaded_service_items.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "store/pref_dict.h"
#include "store_files_fixture.h"

namespace {

class LoadedServiceItemsTest : public storefiles::StoreFilesTest {
protected:
    void SetUp() override {
        storefiles::StoreFilesTest::SetUp();
        previous_ = Store::noteLoadedServiceItems;
        Store::noteLoadedServiceItems = true;
    }
    void TearDown() override {
        Store::noteLoadedServiceItems = previous_;
        storefiles::StoreFilesTest::TearDown();
    }

    static bool sameTables(const Store::ServiceItemTable& a, const Store::ServiceItemTable& b) {
        if (a.size() != b.size() || a.dense() != b.dense()) return false;
        for (size_t row = 0; row < a.size(); ++row)
            if (a[row] != b[row] || a.number(row) != b.number(row)) return false;
        return true;
    }

private:
    bool previous_ = false;
};

std::string items(int first, int last) {
    std::string text;
    for (int n = first; n <= last; ++n)
        for (const char* head : {"xServiceName", "xServicePassword", "xServiceNotes"})
            text += head + std::to_string(n) + "x " + head + std::to_string(n) + "\r";
    return text;
}

// The noted table is the one a pass over the whole store reads, records of
// an earlier text included; a store changed since, a key the load repeated
// or noting switched off give none, and the notes serve one table.
TEST_F(LoadedServiceItemsTest, TheNotedTableIsTheOneAPassReads) {
    const struct {
        const char* what;
        std::string before;
        std::string text;
        bool changeAfter;
        bool noting;
        bool noted;
    } cases[] = {
        {"one text", "", "xServiceCountx 3\r" + items(1, 3), false, true, true},
        {"an earlier text holds an item", "xVersionx 2.0\r" + items(2, 2),
         "xServiceCountx 3\r" + items(1, 1) + items(3, 3), false, true, true},
        {"a key of the earlier text again", items(2, 2), "xServiceCountx 3\r" + items(1, 3), false,
         true, false},
        {"a key set twice", "", items(1, 3) + "xServiceNotes2x again\r", false, true, false},
        {"a store changed after the load", "", items(1, 3), true, true, false},
        {"noting off", "", items(1, 3), false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store::prefDict = fw::TextDictionary();
        Store::noteLoadedServiceItems = c.noting;
        if (!c.before.empty()) CommonModule::loadMasterNameValuePairs(c.before);
        CommonModule::loadMasterNameValuePairs(c.text);
        if (c.changeAfter) Store::prefDict.set("xServiceName9x", "Late");
        // Asking of another store leaves the notes.
        fw::TextDictionary other;
        EXPECT_FALSE(Store::takeLoadedServiceItems(other, 3).has_value());
        const std::optional<Store::ServiceItemTable> noted =
            Store::takeLoadedServiceItems(Store::prefDict, 3);
        ASSERT_EQ(noted.has_value(), c.noted);
        if (!noted) continue;
        EXPECT_TRUE(sameTables(*noted, Store::ServiceItemTable::named(Store::prefDict, 3)));
        EXPECT_EQ(noted->generation(), Store::prefDict.generation());
        ASSERT_EQ(noted->size(), 3u);
        EXPECT_EQ(Store::prefDict.valueAt((*noted)[1][Store::kFieldNotes]), "xServiceNotes2");
        EXPECT_FALSE(Store::takeLoadedServiceItems(Store::prefDict, 3).has_value())
            << "a second table";
    }
}

}  // namespace
