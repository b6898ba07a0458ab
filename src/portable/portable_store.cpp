#include "portable/portable_store.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

#include "crypto/file_ciphers.h"
#include "framework/ascii_words.h"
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
    // Generous room (a record is rarely under 32 bytes): a desktop store
    // that the portable merge appends to then seldom needs a larger index.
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
    using fw::ci_detail::kHighBits;
    using fw::ci_detail::loadWord;
    using fw::ci_detail::lowerWord;
    // Every record of a load passes through here. The head can only begin
    // at an "x": those are found eight bytes at a time (a field's key has
    // one at each end), and only there are twelve bytes compared.
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    const uint64_t head = loadWord("xservice", 8);
    const uint64_t tail = loadWord("name", 4);
    uint64_t high = 0;
    bool found = false;
    for (size_t i = 0; i < key.size(); i += 8) {
        const uint64_t word = loadWord(key.data() + i, std::min<size_t>(8, key.size() - i));
        high |= word;
        // Bytes that are "x" or "X" become zero; a zero byte's top bit is
        // set (with, at most, false ones above it, which the compare drops).
        const uint64_t v = (word | 0x2020202020202020ull) ^ 0x7878787878787878ull;
        for (uint64_t zeros = (v - kOnes) & ~v & kHighBits; zeros != 0; zeros &= zeros - 1) {
            const size_t at = i + static_cast<size_t>(std::countr_zero(zeros)) / 8;
            if (at + 12 > key.size()) break;
            found |= lowerWord(loadWord(key.data() + at, 8)) == head &&
                     lowerWord(loadWord(key.data() + at + 8, 4)) == tail;
        }
    }
    // Folding can turn other letters into these ("\u017F" into "s").
    if (high & kHighBits) return fw::findCI(key, "xServiceName") != std::string_view::npos;
    return found;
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
