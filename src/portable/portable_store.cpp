#include "portable/portable_store.h"

#include <limits>
#include <utility>

#include "crypto/file_ciphers.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "login/master_password_keys.h"
#include "store/name_value_text.h"
#include "store/store_state.h"

namespace Portable {
namespace {

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// The records of text into store; values are views into the text the store
// keeps, so no value is copied.
void addRecords(fw::TextDictionary& store, std::string text, LoadResult& result) {
    const std::string_view whole = store.take(std::move(text));
    store.reserve(store.count() + whole.size() / 32 + 1);
    size_t begin = 0;
    while (begin <= whole.size()) {
        size_t end = whole.find('\r', begin);
        if (end == std::string_view::npos) end = whole.size();
        if (const auto record = Store::splitRecordView(whole.substr(begin, end - begin))) {
            if (holdsServiceNameKey(record->key) &&
                result.count < std::numeric_limits<int32_t>::max())
                ++result.count;
            store.setDeferred(fw::TextDictionary::prepare(record->key), record->value);
        }
        begin = end + 1;
        fw::yieldToEventLoop();
    }
}

}  // namespace

bool holdsServiceNameKey(std::string_view key) {
    static constexpr std::string_view kLowered = "xservicename";
    for (unsigned char c : key) {
        // Folding can turn other letters into these ("\u017F" into "s").
        if (c >= 0x80) return fw::findCI(key, "xServiceName") != std::string_view::npos;
    }
    if (key.size() < kLowered.size()) return false;
    for (size_t at = 0; at + kLowered.size() <= key.size(); ++at) {
        if (lowerAscii(key[at]) != 'x') continue;
        size_t i = 1;
        while (i < kLowered.size() && lowerAscii(key[at + i]) == kLowered[i])
            ++i;
        if (i == kLowered.size()) return true;
    }
    return false;
}

void loadNameValuePairs(fw::TextDictionary& store, std::string text, const std::string& password,
                        LoadResult& result) {
    result = LoadResult();
    store = fw::TextDictionary();
    addRecords(store, std::move(text), result);
    const std::string vault = valueOf(store, "xCoreVaultx");
    if (vault.empty()) return;
    result.found = true;
    std::string plain =
        CommonModule::decryptWithMasterKey(vault, Module1::hashMasterPassword(password));
    if (plain.empty() || lowerAscii(plain[0]) != 'x') return;
    result.vaultOpened = true;
    addRecords(store, std::move(plain), result);
}

std::string valueOf(const fw::TextDictionary& store, std::string_view key) {
    if (const std::string_view* value = store.find(key)) return std::string(*value);
    Store::prefKeyMissing = true;
    return std::string();
}

void copyStoreToPrefDict(fw::TextDictionary& store) {
    fw::TextDictionary copy;
    copy.reserve(store.count());
    store.forEachEntry([&](std::string_view key, std::string_view value) {
        copy.set(key, value);
        fw::yieldToEventLoop();
    });
    Store::prefDict = std::move(copy);
    store = fw::TextDictionary();
}

void writeServiceStoreInto(fw::TextDictionary& store) {
    for (int64_t n = 1;; ++n) {
        bool hadName = false;
        for (std::string_view field : kServiceFields) {
            const bool removed = store.remove(Store::numberedKey(field, n));
            if (field == kServiceFields[0]) hadName = removed;
        }
        fw::yieldToEventLoop();
        if (!hadName) break;
    }
    const size_t services = Store::serviceNames.size();
    for (size_t i = 0; i < services; ++i) {
        const int64_t n = static_cast<int64_t>(i) + 1;
        const std::string* values[] = {
            &Store::serviceNames[i],         &Store::serviceCategories[i],
            &Store::serviceSubCategories[i], &Store::serviceUsernames[i],
            &Store::servicePasswords[i],     &Store::serviceTypes[i],
            &Store::serviceWebAddresses[i],  &Store::serviceUpdateTimes[i],
            &Store::serviceNotes[i]};
        for (size_t f = 0; f < 9; ++f)
            store.set(Store::numberedKey(kServiceFields[f], n), *values[f]);
        store.set(Store::numberedKey(kServiceFields[9], n),
                  fw::formatHash(Store::serviceUseCounts.at(i)));
        store.set(Store::numberedKey(kServiceFields[10], n), Store::serviceLastUseTimes.at(i));
        fw::yieldToEventLoop();
    }
    store.set("xServiceCountx", fw::formatHash(static_cast<double>(services)));
}

}  // namespace Portable
