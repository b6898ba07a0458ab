// The portable store's loader, reads and bulk operations, on texts made here
// and vaults enciphered under a password of the test's own.
#include "portable/portable_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "crypto/file_ciphers.h"
#include "crypto/frame_decipher_stream.h"
#include "crypto/master_password_keys.h"
#include "framework/event_loop.h"
#include "store/pref_dict.h"
#include "store/service_item_table.h"
#include "store/service_record.h"
#include "store/service_store.h"
#include "store/store_state.h"

namespace {

using Values = std::map<std::string, std::optional<std::string>>;

// Makes one complete record: the key xCoreVaultx, one blank, inner enciphered under password, and
// the CR that ends a line. Because it brings its own CR, a test can put further records straight
// before or after it.
std::string vaultLine(const std::string& inner, const std::string& password) {
    return "xCoreVaultx " + CommonModule::encryptWithMasterKey(inner, password) + "\r";
}

// One row of the loader's table: what goes in, what the LoadResult must hold, and which keys the
// store must answer for afterwards.
struct LoadCase {
    const char* what;
    std::string text;
    std::string password;
    // True as soon as the text has an xCoreVaultx line, whether or not the password opens it;
    // vaultOpened tells the two situations apart.
    bool found;
    // The index of the last name key line, not a number of services: it starts at -1 and each such
    // line adds one, so three services give 2 and none gives -1.
    int32_t count;
    bool vaultOpened;
    // Keys looked up afterwards: their value, or none when absent.
    Values values;
};

// The service store, prefDict and prefKeyMissing are globals that outlive a test, so they are
// cleared on both sides of it. The dictionary under test is a member and thus new for each test,
// though not for each row of a table within one.
class PortableStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::prefKeyMissing = false;
        Store::prefDict = fw::TextDictionary();
        Module1::clearServiceStore();
    }
    void TearDown() override {
        Store::prefDict = fw::TextDictionary();
        Module1::clearServiceStore();
    }
    // The portable store the loads fill. Tests that loop over cases load into it again and again,
    // so they also rely on a load dropping what the one before it left.
    fw::TextDictionary store;
};

TEST_F(PortableStoreTest, LoadingANameValueText) {
    const std::string threeServices =
        "xServiceCountx 3\rxServiceName1x Bank\rxServiceName2x Mail\rxServiceName3x Shop\r"
        "xMasterPasswordx Secret\r";
    // In the vault rows the outer records and the vault's records end up in one store. With the
    // wrong password xVersionx still reads 2.0 while xServiceName1x is absent and the count stays
    // -1; with the right one the three inner names bring the count from -1 to 2.
    const LoadCase cases[] = {
        {"an empty text", "", "Secret", false, -1, false, {{"xCoreVaultx", std::nullopt}}},
        {"a vault the password does not open",
         "xVersionx 2.0\r" + vaultLine(threeServices, "Secret"),
         "Wrong",
         true,
         -1,
         false,
         {{"xVersionx", "2.0"}, {"xServiceName1x", std::nullopt}}},
        {"a vault the password opens, three services",
         "xVersionx 2.0\r" + vaultLine(threeServices, "Secret"),
         "Secret",
         true,
         2,
         true,
         {{"xServiceName2x", "Mail"}, {"xMasterPasswordx", "Secret"}, {"xVersionx", "2.0"}}},
        {"a vault that opens and holds no services",
         vaultLine("xServiceCountx 0\rxMasterPasswordx Secret\r", "Secret"),
         "Secret",
         true,
         -1,
         true,
         {{"xServiceCountx", "0"}}},
        {"a vault whose plain text starts with a capital X",
         vaultLine("XServiceName1x Bank\r", "Secret"),
         "Secret",
         true,
         0,
         true,
         {{"xservicename1x", "Bank"}}},
        {"a vault whose plain text does not start with x",
         vaultLine("yServiceName1x Bank\r", "Secret"),
         "Secret",
         true,
         -1,
         false,
         {{"yServiceName1x", std::nullopt}}},
        {"a name key without a blank is neither stored nor counted",
         "xServiceName1x\rxOtherx 1\r",
         "",
         false,
         -1,
         false,
         {{"xServiceName1x", std::nullopt}, {"xOtherx", "1"}}},
        {"a line that starts with a blank is not stored",
         " xServiceName1x Bank\r",
         "",
         false,
         -1,
         false,
         {{"xServiceName1x", std::nullopt}, {"", std::nullopt}}},
        {"a key and one blank store an empty value",
         "xServiceName1x \r",
         "",
         false,
         0,
         false,
         {{"xServiceName1x", ""}}},
        {"a later line of a key wins, the vault's over the outer one",
         "xAx 1\rxAx 2\rxMasterPasswordx outer\r" + vaultLine("xMasterPasswordx inner\r", "Secret"),
         "Secret",
         true,
         -1,
         true,
         {{"xAx", "2"}, {"xMasterPasswordx", "inner"}}},
        {"CR LF line ends leave an LF at the front of the next key",
         "xAx 1\r\nxBx 2\r\n",
         "",
         false,
         -1,
         false,
         {{"xAx", "1"}, {"xBx", std::nullopt}, {"\nxBx", "2"}}},
        {"keys are found in any letter case; every name key line counts",
         "XSERVICENAME1x Bank\rxServiceName1x Bank again\rxOldxServiceNamex 1\r",
         "",
         false,
         2,
         false,
         {{"xservicename1x", "Bank again"}, {"XOLDXSERVICENAMEX", "1"}}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        Portable::LoadResult result;
        // A value no row expects, so a load that leaves count untouched shows up even in the rows
        // that expect -1.
        result.count = 99;
        Portable::loadNameValuePairs(store, c.text, c.password, result);
        EXPECT_EQ(result.found, c.found);
        EXPECT_EQ(result.count, c.count);
        EXPECT_EQ(result.vaultOpened, c.vaultOpened);
        for (const auto& [key, value] : c.values) {
            // A lookup that finds its key does not clear this flag, so it has to be reset before
            // each key or one absent key would make the following ones look absent too.
            Store::prefKeyMissing = false;
            EXPECT_EQ(Portable::valueOf(store, key), value.value_or("")) << key;
            // valueOf gives an empty string both for an absent key and for a key stored with an
            // empty value. The flag is what separates them, as in the row where "xServiceName1x "
            // stores an empty value.
            EXPECT_EQ(Store::prefKeyMissing, !value.has_value()) << key;
        }
    }
}

// Records of many services, each with a password of its own that does not
// compress: a vault large enough to be read as it is deciphered.
std::string manyServices(int services) {
    // The first record has to start with x, since a vault's plain text that starts otherwise is
    // refused. With two records for each service, 20,000 services make 40,001 records.
    std::string text = "xMasterPasswordx Secret\r";
    // A fixed start value gives the same text on every run. It must not be zero, because the
    // shifts and exclusive ors below would then yield zero for ever.
    uint64_t x = 88172645463325252ull;
    // Sixteen hexadecimal digits of a 64-bit number and the terminating NUL.
    char hex[17];
    for (int i = 1; i <= services; ++i) {
        const std::string n = std::to_string(i);
        text += "xServiceName" + n + "x Service " + n + "\rxServicePasswordArray" + n + "x ";
        // Two rounds of the generator give a password of 32 digits. The state runs on from service
        // to service instead of starting again, which keeps the passwords from repeating and so
        // from compressing well.
        for (int half = 0; half < 2; ++half) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(x));
            text += hex;
        }
        text += "\r";
    }
    return text;
}

// A large vault that does not open leaves the outer records alone, however
// far its reading got.
TEST_F(PortableStoreTest, ALargeVaultThatDoesNotOpenLeavesNoneOfItsRecords) {
    const std::string services = manyServices(20'000);
    // The last Base64 groups damaged: the text's start deciphers and its
    // records are read before the end shows the block is no vault.
    std::string damaged = CommonModule::encryptWithMasterKey(services, "Secret");
    // Choosing B for an A and A for anything else changes the character whatever it was, and keeps
    // it inside the Base64 alphabet, so the block fails for its content and not for a stray
    // character.
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';
    // The cases below mean something only if the damaged block really fails under the right
    // password; the decipherer reports that with an empty string.
    ASSERT_EQ(CommonModule::decryptWithMasterKey(damaged, Module1::hashMasterPassword("Secret")),
              "");
    // Three ways for a vault not to open. In the last the cipher and the password are both right,
    // and the block is refused because its plain text starts with y.
    const struct {
        const char* what;
        std::string block;
        std::string password;
    } cases[] = {
        {"a block damaged at its end", damaged, "Secret"},
        {"another password", CommonModule::encryptWithMasterKey(services, "Secret"), "Wrong"},
        {"a text that does not start with x",
         CommonModule::encryptWithMasterKey("y" + services, "Secret"), "Secret"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Portable::LoadResult result;
        Portable::loadNameValuePairs(
            store, "xVersionx 2.0\rxServiceName1x Outer\rxCoreVaultx " + c.block + "\r", c.password,
            result);
        EXPECT_TRUE(result.found);
        EXPECT_FALSE(result.vaultOpened);
        EXPECT_EQ(result.count, 0) << "only the outer name counts (from -1)";
        // The three outer lines: xVersionx, xServiceName1x and the xCoreVaultx line itself. A
        // single record left over from the vault would raise the number.
        EXPECT_EQ(store.count(), 3u);
        EXPECT_EQ(Portable::valueOf(store, "xVersionx"), "2.0");
        EXPECT_EQ(Portable::valueOf(store, "xServiceName1x"), "Outer");
        // Service 2 comes near the start of the vault, so it is among the first records read
        // before the damage at the end is met.
        EXPECT_FALSE(store.hasKey("xServiceName2x"));
        // No table of a load that did not stand.
        EXPECT_EQ(Portable::namedItems(store, 10).size(), 1u);
    }
}

// A data-file layer still being deciphered loads as its whole text loads,
// whether the vault's stream started early on the block the store ends
// with or not; a layer that gives no text leaves the store as it was.
TEST_F(PortableStoreTest, ALayerReadAsItIsDecipheredLoadsAsItsTextLoads) {
    // The key xCoreVaultx is 11 characters long, so vault.substr(11) below starts at the blank
    // after it and lets one case put the same block behind a key in capitals.
    const std::string vault = vaultLine(manyServices(20'000), "Secret");
    // A smaller vault for the case with two vault lines. It has a service 100 but no service
    // 20000, so the lookups below can tell which of the two was loaded.
    const std::string other = vaultLine(manyServices(100), "Secret");
    // base64: the layer as a .cxe holds it; else as a .cxd does.
    const struct {
        const char* what;
        std::string text;
        bool base64;
    } cases[] = {
        {"one vault", "xVersionx 2.0\r" + vault + "xAfterx 1\r", true},
        {"one vault, no Base64", "xVersionx 2.0\r" + vault + "xAfterx 1\r", false},
        {"a later vault line wins", other + "xVersionx 2.0\r" + vault, false},
        {"a vault key in capitals", "xVersionx 2.0\rXCOREVAULTX" + vault.substr(11), true},
        {"no vault", "xVersionx 2.0\rxAfterx 1\r", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The plain text is loaded first, into a store of its own, and that result is the
        // expectation for the streamed load. The cases therefore need no numbers of their own.
        Portable::LoadResult whole;
        fw::TextDictionary wholeStore;
        Portable::loadNameValuePairs(wholeStore, c.text, "Secret", whole);
        // The limit of 30,000 lies above the 20,000 services, so it cuts no item off and the two
        // sizes compare whole tables.
        const size_t wholeItems = Portable::namedItems(wholeStore, 30'000).size();
        std::string older;
        // The text is enciphered once more as a data-file layer, which puts the vault inside two
        // ciphers: the streamed load has to undo the outer one while it already works on the inner
        // one.
        const auto layer = CommonModule::streamPreferences(
            CommonModule::encryptPreferences(c.text, c.base64), c.base64, older);
        ASSERT_TRUE(layer);
        Portable::LoadResult result;
        ASSERT_TRUE(Portable::loadStreamedNameValuePairs(store, *layer, "Secret", result));
        EXPECT_EQ(result.found, whole.found);
        EXPECT_EQ(result.count, whole.count);
        EXPECT_EQ(result.vaultOpened, whole.vaultOpened);
        EXPECT_EQ(store.count(), wholeStore.count());
        // A key that a case does not have reads as an empty string from both stores, so the same
        // list serves every case, the one without a vault included.
        for (const char* key : {"xVersionx", "xAfterx", "xServiceName100x", "xServiceName20000x"})
            EXPECT_EQ(Portable::valueOf(store, key), Portable::valueOf(wholeStore, key)) << key;
        EXPECT_EQ(Portable::namedItems(store, 30'000).size(), wholeItems);
    }
    std::string damaged = CommonModule::encryptPreferences("xVersionx 2.0\r" + vault, false);
    // Flips one bit halfway through the enciphered bytes, so the start of the layer is intact and
    // the fault lies well behind it.
    damaged[damaged.size() / 2] ^= 0x20;
    // A store with one known key takes the place of the loop's last result; a load that cleared or
    // filled it before failing would change the key or the count.
    store = fw::TextDictionary();
    store.set("xKeptx", "1");
    std::string older;
    const auto layer = CommonModule::streamPreferences(damaged, false, older);
    // Opening the stream succeeds even for the damaged layer. The failure comes from the load,
    // which is why its return value has to be checked.
    ASSERT_TRUE(layer);
    Portable::LoadResult result;
    EXPECT_FALSE(Portable::loadStreamedNameValuePairs(store, *layer, "Secret", result));
    EXPECT_EQ(Portable::valueOf(store, "xKeptx"), "1");
    EXPECT_EQ(store.count(), 1u);
}

// A large vault's keys are placed while the rest of it is deciphered; the
// table the load hands on is still the one a pass reads, and a key the vault
// sets twice still costs the load its table.
TEST_F(PortableStoreTest, ALargeVaultsTableIsTheOneAPassReads) {
    const std::string services = manyServices(20'000);
    for (const bool repeat : {false, true}) {
        SCOPED_TRACE(repeat ? "a key set twice" : "every key once");
        // The repeat in the middle: the entries after it move down.
        std::string inner = services;
        // The search starts at the middle of the text and the insertion point is one past the next
        // CR, so the extra record stands on a line of its own. Service 5 was set long before that
        // point, which makes this the later line, and its value wins.
        if (repeat) inner.insert(inner.find('\r', inner.size() / 2) + 1, "xServiceName5x Again\r");
        Portable::LoadResult result;
        Portable::loadNameValuePairs(store, "xVersionx 2.0\r" + vaultLine(inner, "Secret"),
                                     "Secret", result);
        ASSERT_TRUE(result.vaultOpened);
        // Read from the finished store without regard to what the load noted, so it serves as the
        // reference for the table handed on.
        const Store::ServiceItemTable pass = Store::ServiceItemTable::named(store, 20'000);
        const Store::ServiceItemTable handed = Portable::namedItems(store, 20'000);
        ASSERT_EQ(handed.size(), pass.size());
        // Comparing every 97th row takes 207 samples from the 20,000 rows, spread on both sides of
        // the repeated key, where entries would be misplaced if they had not moved.
        for (size_t row = 0; row < pass.size(); row += 97)
            EXPECT_EQ(handed[row], pass[row]) << row;
        // Rows count from 0 and services from 1, so row 4 is service 5, the one the repeat
        // changes.
        EXPECT_EQ(store.valueAt(handed[4][Store::kFieldName]), repeat ? "Again" : "Service 5");
    }
}

// The yield handler can run foreign code in the middle of a load, and here that code replaces the
// very dictionary being filled. Places noted before the replacement no longer fit, so the load has
// to go on by setting the remaining records in the new, empty store.
TEST_F(PortableStoreTest, AHandlerThatEmptiesTheStoreDuringTheVaultsRecordsLeavesTheLaterOnes) {
    const std::string text = "xVersionx 2.0\r" + vaultLine(manyServices(20'000), "Secret");
    int yields = 0;
    const auto previous = fw::setYieldHandler([&] {
        // The load yields once per line, so call 10,000 falls inside the vault's 40,001 records:
        // service 100 is set well before it and is lost, service 20000 comes long after it and
        // stays.
        if (++yields == 10'000) store = fw::TextDictionary();
    });
    Portable::LoadResult result;
    Portable::loadNameValuePairs(store, text, "Secret", result);
    // The handler refers to local variables of this test, so the earlier one has to be back before
    // they go out of scope.
    fw::setYieldHandler(previous);
    EXPECT_TRUE(result.vaultOpened);
    EXPECT_FALSE(store.hasKey("xServiceName100x"));
    EXPECT_EQ(Portable::valueOf(store, "xServiceName20000x"), "Service 20000");
    // The vault's 40,001 records, less those set before the store was emptied.
    EXPECT_LT(store.count(), 40'001u - 9'000u);
}

TEST_F(PortableStoreTest, EveryLoadStartsTheStoreAfreshAndATextWithoutAVaultMarksAMissingKey) {
    Portable::LoadResult result;
    Portable::loadNameValuePairs(store, "xAx 1\r", "", result);
    Portable::loadNameValuePairs(store, "xBx 2\r", "", result);
    EXPECT_FALSE(store.hasKey("xAx"));
    EXPECT_TRUE(Store::prefKeyMissing) << "the loader looked for xCoreVaultx";
    // Set by hand before a lookup that succeeds: a caller who wants to know about one key must
    // clear the flag first, as the last three lines do.
    Store::prefKeyMissing = true;
    EXPECT_EQ(Portable::valueOf(store, "xBx"), "2");
    EXPECT_TRUE(Store::prefKeyMissing) << "a found key leaves the flag as it was";
    Store::prefKeyMissing = false;
    EXPECT_EQ(Portable::valueOf(store, "XBX"), "2");
    EXPECT_FALSE(Store::prefKeyMissing);
}

// The merge that follows a load finds the table of the store's items the
// load noted as it set the keys: the same table a pass over the store reads,
// once; a store changed since, a repeated key or another store get the
// table of a pass.
TEST_F(PortableStoreTest, TheTableOfItemsALoadNotedIsTheOneAPassReads) {
    // Three services with three fields each. A value spells its own field and number, for example
    // xServiceNotes2 under xServiceNotes2x, so an entry that points to the wrong place is noticed.
    std::string inner = "xServiceCountx 3\r";
    for (int n = 1; n <= 3; ++n)
        for (const char* head : {"xServiceName", "xServicePassword", "xServiceNotes"})
            inner += head + std::to_string(n) + "x " + head + std::to_string(n) + "\r";
    // Two tables are equal when size, density, the item number of each row and the entries of each
    // row agree. The size is compared first, since the loop indexes b by the rows of a.
    const auto sameTables = [](const Store::ServiceItemTable& a, const Store::ServiceItemTable& b) {
        if (a.size() != b.size() || a.dense() != b.dense()) return false;
        for (size_t row = 0; row < a.size(); ++row)
            if (a[row] != b[row] || a.number(row) != b.number(row)) return false;
        return true;
    };
    const struct {
        const char* what;
        std::string text;
        bool changeAfter;
    } cases[] = {
        {"a vault's records", "xVersionx 2.0\r" + vaultLine(inner, "pw"), false},
        {"outer records only", inner, false},
        {"a key set twice", inner + "xServiceNotes2x again\r", false},
        {"a store changed after the load", inner, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Portable::LoadResult result;
        Portable::loadNameValuePairs(store, c.text, "pw", result);
        // Item 9 lies beyond the limit of 3 used below, so the tables keep three rows and their
        // size cannot betray a stale one. The comparison of generations further down can.
        if (c.changeAfter) store.set("xServiceName9x", "Late");
        const Store::ServiceItemTable pass = Store::ServiceItemTable::named(store, 3);
        const Store::ServiceItemTable handed = Portable::namedItems(store, 3);
        EXPECT_TRUE(sameTables(handed, pass));
        // A table holds places in one state of the dictionary; an equal generation says that the
        // places belong to the store as it is now.
        EXPECT_EQ(handed.generation(), store.generation());
        EXPECT_TRUE(sameTables(Portable::namedItems(store, 3), pass)) << "a second table";
        ASSERT_EQ(handed.size(), 3u);
        // Row 1 is item 2. Only the case with the repeated key has the word "again" in its text,
        // and there the later line must win.
        EXPECT_EQ(store.valueAt(handed[1][Store::kFieldNotes]),
                  c.text.find("again") == std::string::npos ? "xServiceNotes2" : "again");
    }
    // The load leaves a noted table for store, and the request then names another dictionary.
    // Handing out the noted one would give three rows with places that mean nothing in other,
    // instead of its single item.
    fw::TextDictionary other;
    Portable::LoadResult result;
    Portable::loadNameValuePairs(store, inner, "pw", result);
    other.set("xServiceName1x", "Other");
    EXPECT_EQ(Portable::namedItems(other, 1).size(), 1u);
    EXPECT_EQ(other.valueAt(Portable::namedItems(other, 1)[0][Store::kFieldName]), "Other");
}

// So too for the running store after the service store's fill: the merge
// at login gets the table the fill read, while prefDict stands as the fill
// left it and the table reaches the count asked for; otherwise a pass.
TEST_F(PortableStoreTest, TheTableOfItemsTheFillReadIsTheOneAPassReads) {
    // Builds one CR-ended record, for example "xServicePassword2x pw2", from a field's key head,
    // the item number and the value.
    const auto record = [](const char* head, int n, const std::string& value) {
        return head + std::to_string(n) + "x " + value + "\r";
    };
    std::string items;
    for (int n = 1; n <= 3; ++n) {
        items += record("xServiceName", n, "Name" + std::to_string(n));
        items += record("xServiceUsername", n, "user");
        items += record("xServicePassword", n, "pw" + std::to_string(n));
    }
    const struct {
        const char* what;
        std::string text;
        // The count passed to namedItems, which may differ from the items the fill read. In the
        // third case the fill reads three and the limit of 9 reaches on to item 7, so the fill's
        // table falls short and a pass is needed.
        int64_t limit;
        bool changeAfter;
        std::string secondPassword;
    } cases[] = {
        {"straight after the fill", "xServiceCountx 3\r" + items, 3, false, "pw2"},
        {"prefDict changed after the fill", "xServiceCountx 3\r" + items, 3, true, "changed"},
        {"a count beyond the items read",
         "xServiceCountx 3\r" + items + record("xServiceName", 7, "Far"), 9, false, "pw2"},
        {"a damaged count", "xServiceCountx 99999999\r" + items, 99999999, false, "pw2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store::prefDict = fw::TextDictionary();
        // The order matters: the records go into prefDict, then the fill reads them, and whatever
        // touches prefDict after that makes the fill's table stale.
        CommonModule::loadMasterNameValuePairs(c.text);
        Module1::fillServiceStoreFromPrefDict();
        // The fill ends with three services in every case, even where xServiceCountx claims
        // 99999999.
        ASSERT_EQ(Store::serviceNames.size(), 3u);
        // Overwrites a key that already exists, so the number of items is the same as before and
        // the change shows in the value and the generation alone.
        if (c.changeAfter) Store::prefDict.set("xServicePassword2x", "changed");
        const Store::ServiceItemTable pass =
            Store::ServiceItemTable::named(Store::prefDict, c.limit);
        const Store::ServiceItemTable handed = Portable::namedItems(Store::prefDict, c.limit);
        ASSERT_EQ(handed.size(), pass.size());
        EXPECT_EQ(handed.dense(), pass.dense());
        EXPECT_EQ(handed.generation(), Store::prefDict.generation());
        for (size_t row = 0; row < pass.size(); ++row) {
            EXPECT_EQ(handed[row], pass[row]);
            EXPECT_EQ(handed.number(row), pass.number(row));
        }
        // Row 1 is item 2, whose password is the one the changed case overwrites. Reading through
        // the handed table shows that its places lead to the present value.
        EXPECT_EQ(Store::prefDict.valueAt(handed[1][Store::kFieldPassword]), c.secondPassword);
        // Taken once: a second reader gets a pass of its own.
        EXPECT_EQ(Portable::namedItems(Store::prefDict, c.limit).size(), pass.size());
    }
}

TEST_F(PortableStoreTest, TheLoadYieldsOncePerLine) {
    int yields = 0;
    const auto previous = fw::setYieldHandler([&] { ++yields; });
    Portable::LoadResult result;
    // The last of the three lines has no CR. It still counts as a line, so the handler runs three
    // times and not twice.
    Portable::loadNameValuePairs(store, "xAx 1\rxBx 2\rxCx 3", "", result);
    fw::setYieldHandler(previous);
    EXPECT_EQ(yields, 3);
}

// The copy replaces prefDict as a whole instead of merging into it, and it moves the records: the
// portable store is empty afterwards and has to be loaded again before further use.
TEST_F(PortableStoreTest, CopyingTheStoreToPrefDictEmptiesTheStore) {
    Store::prefDict.set("xOldx", "gone");
    Portable::LoadResult result;
    Portable::loadNameValuePairs(store, "xAx 1\rxServiceName1x Bank\r", "", result);
    Portable::copyStoreToPrefDict(store);
    EXPECT_FALSE(Store::prefDict.hasKey("xOldx")) << "prefDict is a new dictionary";
    EXPECT_EQ(Store::prefDict.value("xAx"), "1");
    EXPECT_EQ(Store::prefDict.value("xServiceName1x"), "Bank");
    EXPECT_EQ(store.count(), 0u);
}

TEST_F(PortableStoreTest, TheServiceStoreIsWrittenIntoTheStoreInTheMasterLayout) {
    // Two services with all eleven fields given, so the number of keys written can be checked
    // exactly at the end.
    for (const char* name : {"Bank", "Mail"}) {
        ServiceRecordClass service;
        service.ServiceName = name;
        service.ServiceCategory = "Work";
        service.ServiceSubCategory = "A/B";
        service.ServiceUsername = std::string("me-") + name;
        service.ServicePassword = "pw";
        service.ServiceType = "Username/Password";
        service.ServiceWebAddress = "https://example.org";
        service.ServiceUpdateTime = "3786825600";
        service.ServiceNotes = "notes";
        service.ServiceUseCount = 0;
        service.ServiceLastUseTime = "5";
        Module1::appendService(service);
    }
    // The service store counts from 0 and the keys from 1, so index 1 here comes out as
    // xServiceUseCount2x. The first service keeps its zero, and the two show both ways a use count
    // is written.
    Store::serviceUseCounts[1] = 7;
    // Three old items, the third with a gap in its families, and a key
    // outside them.
    Portable::LoadResult result;
    Portable::loadNameValuePairs(store,
                                 "xServiceCountx 3\rxServiceName1x A\rxServiceNotes1x n\r"
                                 "xServiceName2x B\rxServiceName3x C\rxServiceNotes3x old\r"
                                 "xMasterPasswordx keep\r",
                                 "", result);
    Portable::writeServiceStoreInto(store);
    EXPECT_EQ(store.value("xServiceCountx"), "2");
    EXPECT_EQ(store.value("xServiceName2x"), "Mail");
    EXPECT_EQ(store.value("xServiceUsername2x"), "me-Mail");
    EXPECT_EQ(store.value("xServiceSubCategory1x"), "A/B");
    EXPECT_EQ(store.value("xServiceUseCount1x"), "") << "format # writes zero as nothing";
    EXPECT_EQ(store.value("xServiceUseCount2x"), "7");
    EXPECT_EQ(store.value("xServiceLastUseTime2x"), "5");
    // Old item 3 lies above the new count of 2. It has a name and notes but nothing in between, so
    // the removal has to go through all families and not stop at the first missing key.
    EXPECT_FALSE(store.hasKey("xServiceName3x"));
    EXPECT_FALSE(store.hasKey("xServiceNotes3x"));
    EXPECT_EQ(store.value("xMasterPasswordx"), "keep");
    // That is 24: eleven keys for each of the two services, with the empty xServiceUseCount1x
    // among them, then xServiceCountx and the kept xMasterPasswordx.
    EXPECT_EQ(store.count(), 2u * 11 + 2);
}

}  // namespace
