// The one reader of a store's per-service keys: which keys it takes for
// which item and field, and the tables it reads, by number and of the named
// items, for counts that fit the store, fall short of it or overshoot it.
#include "store/service_item_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/text_dictionary.h"
#include "portable/portable_store.h"

namespace {

using Store::ServiceField;
using Store::ServiceItemTable;

struct KeyCase {
    const char* key;
    bool taken;
    ServiceField field = Store::kFieldName;
    int64_t number = 0;
};

// Exactly the keys a lookup of an item's field key finds: any letter case,
// the number as the writer puts it, the closing "x".
TEST(ServiceItemTableTest, AKeyIsTakenForTheFieldAndItemItsLookupWouldFind) {
    const std::vector<KeyCase> cases = {
        {"xServiceName1x", true, Store::kFieldName, 1},
        {"XSERVICENAME12X", true, Store::kFieldName, 12},
        {"xServiceNotes7x", true, Store::kFieldNotes, 7},
        {"xServicePassword3x", true, Store::kFieldPassword, 3},
        {"xserviceusername3x", true, Store::kFieldUsername, 3},
        {"xServiceUseCount40x", true, Store::kFieldUseCount, 40},
        {"xServiceTypeArray5x", true, Store::kFieldType, 5},
        {"xServiceSubCategory5x", true, Store::kFieldSubCategory, 5},
        {"xServiceLastUseTime5x", true, Store::kFieldLastUseTime, 5},
        {"xServiceCategoryArray5x", true, Store::kFieldCategory, 5},
        {"xServiceWebAddressArray9x", true, Store::kFieldWebAddress, 9},
        {"xServiceUpdateTimeArray10000x", true, Store::kFieldUpdateTime, 10000},
        {"xServiceName999999999999999999x", true, Store::kFieldName, 999999999999999999},
        // Folded as the dictionary folds: the long s is an "s".
        {"x\u017FerviceName4x", true, Store::kFieldName, 4},
        {"xServiceName01x", false},
        {"xServiceName0x", false},
        {"xServiceNamex", false},
        {"xServiceName1", false},
        {"xServiceName1xx", false},
        {"xServiceName-1x", false},
        {"xServiceName 1x", false},
        {"xServiceNam1x", false},
        {"xServiceNamee1x", false},
        {"yServiceName1x", false},
        {"xServiceUsecount1y", false},
        {"xServiceName1000000000000000000x", false},
        {"xServiceCountx", false},
        {"xMasterPasswordx", false},
        {"", false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        ServiceField field = Store::kFieldCount;
        int64_t number = -1;
        ASSERT_EQ(Store::serviceFieldOf(c.key, field, number), c.taken);
        if (!c.taken) continue;
        EXPECT_EQ(field, c.field);
        EXPECT_EQ(number, c.number);
    }
}

class ItemTableTest : public ::testing::Test {
protected:
    // Item n with the given fields' keys, each value "<field><n>".
    void put(int64_t n, const std::vector<ServiceField>& fields) {
        for (ServiceField f : fields)
            store.set(std::string(Store::kServiceFieldHeads[f]) + std::to_string(n) + "x",
                      std::to_string(f) + "/" + std::to_string(n));
    }
    std::string valueAt(uint32_t position) const {
        return position == ServiceItemTable::kAbsent ? "(none)"
                                                     : std::string(store.valueAt(position));
    }
    std::vector<int64_t> numbers(const ServiceItemTable& table) const {
        std::vector<int64_t> out;
        for (size_t row = 0; row < table.size(); ++row)
            out.push_back(table.number(row));
        return out;
    }

    fw::TextDictionary store;
};

// Named items keep their numbers' order whatever order the keys stand in;
// an item without a name key is no row; the count decides how far the
// table reaches, and a count above the keys there are (a damaged file)
// reads only the items that have one.
TEST_F(ItemTableTest, TheNamedItemsUpToTheCountInTheirNumbersOrder) {
    put(4, {Store::kFieldName, Store::kFieldNotes});
    put(2, {Store::kFieldPassword});
    put(1, {Store::kFieldName, Store::kFieldUsername});
    put(3, {Store::kFieldCategory, Store::kFieldName});
    put(9, {Store::kFieldName});
    store.set("xServiceCountx", "9");

    struct Case {
        int64_t limit;
        std::vector<int64_t> numbers;
        bool dense;
    };
    for (const Case& c : std::vector<Case>{{0, {}, true},
                                           {1, {1}, true},
                                           {3, {1, 3}, false},
                                           {9, {1, 3, 4, 9}, false},
                                           {999999999999, {1, 3, 4, 9}, false}}) {
        SCOPED_TRACE(c.limit);
        const ServiceItemTable table = ServiceItemTable::named(store, c.limit);
        EXPECT_EQ(numbers(table), c.numbers);
        EXPECT_EQ(table.dense(), c.dense);
        EXPECT_EQ(table.generation(), store.generation());
    }
    const ServiceItemTable table = ServiceItemTable::named(store, 999999999999);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(valueAt(table[0][Store::kFieldUsername]), "3/1");
    EXPECT_EQ(valueAt(table[1][Store::kFieldCategory]), "1/3");
    EXPECT_EQ(valueAt(table[2][Store::kFieldNotes]), "8/4");
    EXPECT_EQ(valueAt(table[2][Store::kFieldPassword]), "(none)");
    EXPECT_EQ(valueAt(table[3][Store::kFieldName]), "0/9");
}

// A table read by number gives the named table of any count its rows reach,
// the same as a pass of its own would; a count beyond its rows gives none.
TEST_F(ItemTableTest, TheNamedItemsFromATableByNumberAreThoseOfAPassOfTheirOwn) {
    put(4, {Store::kFieldName, Store::kFieldNotes});
    put(2, {Store::kFieldPassword});
    put(1, {Store::kFieldName, Store::kFieldUsername});
    put(3, {Store::kFieldCategory, Store::kFieldName});
    put(6, {Store::kFieldName});
    for (const int64_t rows : {0, 1, 4, 6})
        for (const int64_t limit : {0, 1, 2, 3, 4, 6, 7}) {
            SCOPED_TRACE("rows " + std::to_string(rows) + ", limit " + std::to_string(limit));
            std::optional<ServiceItemTable> from =
                ServiceItemTable::namedFrom(ServiceItemTable::byNumber(store, rows), limit);
            if (limit > rows) {
                EXPECT_FALSE(from);
                continue;
            }
            ASSERT_TRUE(from);
            const ServiceItemTable own = ServiceItemTable::named(store, limit);
            EXPECT_EQ(numbers(*from), numbers(own));
            EXPECT_EQ(from->dense(), own.dense());
            EXPECT_EQ(from->generation(), own.generation());
            for (size_t row = 0; row < own.size(); ++row)
                EXPECT_EQ((*from)[row], own[row]);
        }
}

// By number every item up to the rows asked for has a row, named or not;
// the rows never outnumber the store's keys.
TEST_F(ItemTableTest, ByNumberEveryItemHasItsRow) {
    put(1, {Store::kFieldName});
    put(2, {Store::kFieldPassword});
    put(5, {Store::kFieldName});
    const ServiceItemTable table = ServiceItemTable::byNumber(store, 2);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(numbers(table), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(valueAt(table[0][Store::kFieldName]), "0/1");
    EXPECT_EQ(valueAt(table[1][Store::kFieldName]), "(none)");
    EXPECT_EQ(valueAt(table[1][Store::kFieldPassword]), "4/2");
    EXPECT_EQ(ServiceItemTable::byNumber(store, 1000).size(), store.count());
}

// The table is the same whatever order a store's keys stand in: the
// writer's, item by item; the fields' own, as a merge appends them; no
// order at all; with keys of other letter cases, repeated numbers, damaged
// keys and other records among them. Each table is checked against the
// fields and numbers serviceFieldOf gives, key by key.
TEST(ServiceItemTableOrderTest, EveryOrderOfKeysGivesTheSameTable) {
    const std::vector<ServiceField> writerOrder = {
        Store::kFieldName,        Store::kFieldType,       Store::kFieldUsername,
        Store::kFieldPassword,    Store::kFieldNotes,      Store::kFieldCategory,
        Store::kFieldSubCategory, Store::kFieldWebAddress, Store::kFieldUpdateTime,
        Store::kFieldUseCount,    Store::kFieldLastUseTime};
    std::vector<ServiceField> fieldOrder;
    for (size_t f = 0; f < Store::kFieldCount; ++f)
        fieldOrder.push_back(static_cast<ServiceField>(f));
    const auto key = [](int64_t n, ServiceField f) {
        return std::string(Store::kServiceFieldHeads[f]) + std::to_string(n) + "x";
    };
    // Items 1 to 40, but 17 (missing), each key in the given order.
    const auto keysIn = [&](const std::vector<ServiceField>& order) {
        std::vector<std::string> keys;
        for (int64_t n = 1; n <= 40; ++n)
            for (ServiceField f : order)
                if (n != 17) keys.push_back(key(n, f));
        return keys;
    };
    std::vector<std::string> shuffled = keysIn(writerOrder);
    for (size_t k = 0; k < shuffled.size(); ++k)
        std::swap(shuffled[k], shuffled[(k * 7919 + 13) % shuffled.size()]);
    std::vector<std::string> mixed = keysIn(writerOrder);
    mixed[3] = "XSERVICEPASSWORD1X";
    mixed[40] = "xServiceNotes04x";
    mixed[41] = "xOtherRecordx";
    mixed[60] = "xServiceName99999999999999999999x";
    mixed.insert(mixed.begin() + 100,
                 {"xServiceName1000000000000000000x", "xServiceCountx",
                  "xServiceName999999999999999999x", key(2, Store::kFieldName)});
    std::vector<std::string> mergedOrder = keysIn(writerOrder);
    for (int64_t n = 41; n <= 45; ++n)
        for (ServiceField f : fieldOrder)
            mergedOrder.push_back(key(n, f));

    const struct {
        const char* what;
        std::vector<std::string> keys;
    } cases[] = {{"the writer's order", keysIn(writerOrder)},
                 {"the fields' order", keysIn(fieldOrder)},
                 {"a merge's appends after the writer's order", mergedOrder},
                 {"no order", shuffled},
                 {"other cases, damaged keys and other records", mixed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fw::TextDictionary store;
        for (const std::string& k : c.keys)
            store.set(k, k);
        // What a key by key reading gives, by number.
        std::map<int64_t, ServiceItemTable::Positions> expected;
        store.forEachPositioned([&](size_t position, std::string_view k, std::string_view) {
            ServiceField field;
            int64_t n = 0;
            if (!Store::serviceFieldOf(k, field, n)) return;
            auto [at, added] = expected.try_emplace(n);
            if (added) at->second.fill(ServiceItemTable::kAbsent);
            at->second[field] = static_cast<uint32_t>(position);
        });
        const ServiceItemTable byNumber = ServiceItemTable::byNumber(store, 50);
        for (size_t row = 0; row < byNumber.size(); ++row) {
            const auto found = expected.find(static_cast<int64_t>(row) + 1);
            ServiceItemTable::Positions none;
            none.fill(ServiceItemTable::kAbsent);
            EXPECT_EQ(byNumber[row], found == expected.end() ? none : found->second) << row;
        }
        const ServiceItemTable named = ServiceItemTable::named(store, INT64_MAX);
        std::vector<int64_t> namedNumbers;
        for (const auto& [n, positions] : expected)
            if (positions[Store::kFieldName] != ServiceItemTable::kAbsent)
                namedNumbers.push_back(n);
        ASSERT_EQ(named.size(), namedNumbers.size());
        for (size_t row = 0; row < named.size(); ++row) {
            EXPECT_EQ(named.number(row), namedNumbers[row]);
            EXPECT_EQ(named[row], expected[namedNumbers[row]]) << row;
        }
    }
}

// The count of name keys a load makes: any key that holds the head of a
// name's key, wherever it stands and in any letter case.
TEST(ServiceNameKeyTest, AKeyHoldsANamesHeadWhereverItStands) {
    struct Case {
        const char* key;
        bool holds;
    };
    for (const Case& c : std::vector<Case>{{"xServiceName1x", true},
                                           {"XSERVICENAME", true},
                                           {"xServiceNamE", true},
                                           {"xxServiceName", true},
                                           {"0123456xServiceName", true},
                                           {"abcdefghijklmnopqrxServiceName2x", true},
                                           {"xOldxServiceNamex", true},
                                           {"x\u017FerviceName", true},
                                           {"xServiceNam", false},
                                           {"xServiceNotes1x", false},
                                           {"xServiceUsername1x", false},
                                           {"xService Name", false},
                                           {"x", false},
                                           {"", false}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Portable::holdsServiceNameKey(c.key), c.holds);
    }
}

}  // namespace
