#include "portable/portable_store.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "crypto/file_ciphers.h"
#include "crypto/frame_decipher_stream.h"
#include "crypto/master_password_keys.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "store/name_value_text.h"
#include "store/record_scan.h"
#include "store/service_store.h"
#include "store/store_state.h"

namespace Portable {
namespace {

// The Base64 size from which a vault is deciphered on a second thread while
// its records are read (some 3,000 services): below it, the thread and the
// reader's waits would cost about what they save.
constexpr size_t kStreamedVaultBytes = 256 * 1024;

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// The per-service keys the last load set, noted as it set them, for the
// merge that reads the store next: while the store stands as that load left
// it (its generation), the table needs no pass over the store of its own.
struct GatheredLoad {
    const fw::TextDictionary* store = nullptr;
    uint64_t generation = 0;
    Store::ServiceItemGatherer items;
};
GatheredLoad& gatheredLoad() {
    static GatheredLoad load;
    return load;
}

// One load's records on their way into the store: the keys' positions are
// noted, and whether anything else changed the store meanwhile (a handler
// during a yield), which would make them wrong.
struct LoadPass {
    Store::ServiceItemGatherer items;
    size_t sets = 0;
    bool undisturbed = true;
};

// The records of whole into store; values are views into whole, which the
// store holds, so no value is copied. With a stream, whole is the storage
// it writes and only its first known bytes are its text so far (all of it
// once ended): a record is read once its end is known. False when the
// stream's text turned out to be none, its start's records set meanwhile.
bool addRecords(fw::TextDictionary& store, std::string_view whole, LoadResult& result,
                LoadPass& pass, CommonModule::FrameDecipherStream* stream = nullptr,
                CommonModule::FrameDecipherStream::Known known = {}) {
    if (!stream) known = {whole.size(), true};
    // Room for every record the text could hold (a record is rarely under
    // 32 bytes): a desktop store that the portable merge appends to then
    // seldom needs a larger index.
    store.reserve(store.count() + whole.size() / 32 + 1);
    // The generation the pass's first set gives the store: any other change
    // during the pass gives it another.
    uint64_t generation = 0;
    const size_t before = pass.sets;
    size_t begin = 0;
    for (;;) {
        const std::string_view text = whole.substr(0, known.bytes);
        if (begin > text.size()) break;
        // The record's end and its key's blank; a record without a blank,
        // or with an empty key, is skipped.
        const Store::RecordBounds bounds = Store::scanRecord(text, begin);
        if (bounds.end == text.size() && !known.ended) {
            known = stream->waitBeyond(known.bytes);
            if (known.ended && known.bytes == 0) return false;
            continue;
        }
        if (const auto record = Store::recordAt(text, begin, bounds)) {
            const std::string_view key = record->key;
            const size_t position =
                store.setDeferred(fw::TextDictionary::prepare(key), record->value);
            if (pass.sets++ == before) generation = store.generation();
            // A service's key holds "xServiceName" only when it is a name key.
            const Store::ServiceField field = pass.items.add(static_cast<uint32_t>(position), key);
            const bool nameKey =
                field == Store::kFieldCount ? holdsServiceNameKey(key) : field == Store::kFieldName;
            if (nameKey && result.count < std::numeric_limits<int32_t>::max()) ++result.count;
        }
        begin = bounds.end + 1;
        fw::yieldToEventLoop();
    }
    if (pass.sets != before && store.generation() != generation) pass.undisturbed = false;
    return true;
}

// Keeps the pass's table for the next merge when the positions it noted are
// the store's: nothing else changed the store, and no key was set twice (the
// placing drops a repeat, and the entries after it move down).
void keepGathered(const fw::TextDictionary& store, LoadPass& pass) {
    GatheredLoad& kept = gatheredLoad();
    kept = GatheredLoad();
    if (!pass.undisturbed || store.count() != pass.sets) return;
    kept.store = &store;
    kept.generation = store.generation();
    kept.items = std::move(pass.items);
}

}  // namespace

bool holdsServiceNameKey(std::string_view key) {
    return fw::findCI(key, "xServiceName") != std::string_view::npos;
}

namespace {

// The load of a text the store takes from owner; with started, a stream
// that may already be reading the vault block (it is used where the block
// the store holds is the one it reads); with key, the vault key worked out.
void loadTaken(fw::TextDictionary& store, const std::shared_ptr<const void>& owner,
               std::string_view text, const std::string& password, LoadResult& result,
               CommonModule::FrameDecipherStream* started = nullptr,
               const std::string* knownKey = nullptr) {
    result = LoadResult();
    gatheredLoad() = GatheredLoad();
    store = fw::TextDictionary();
    LoadPass pass;
    addRecords(store, store.take(owner, text), result, pass);
    // Any change from here to the vault's records moves what the pass noted.
    const uint64_t between = store.generation();
    const std::string_view* vault = store.find("xCoreVaultx");
    if (!vault) Store::prefKeyMissing = true;
    if (!vault || vault->empty()) return keepGathered(store, pass);
    result.found = true;
    // The block is looked up again after the key, whose working out may
    // yield.
    const std::string key = knownKey ? *knownKey : Module1::hashMasterPassword(password);
    vault = store.find("xCoreVaultx");
    if (!vault) return keepGathered(store, pass);
    const auto opened = [&] {
        result.vaultOpened = true;
        if (store.generation() != between) pass.undisturbed = false;
    };
    std::optional<CommonModule::FrameDecipherStream> own;
    CommonModule::FrameDecipherStream* stream = nullptr;
    if (started && started->blockStart() == vault->data())
        stream = started;
    else if (vault->size() >= kStreamedVaultBytes)
        stream = &own.emplace(*vault, key);
    if (!stream) {
        const auto plain =
            std::make_shared<std::string>(CommonModule::decryptWithMasterKey(*vault, key));
        if (plain->empty() || lowerAscii((*plain)[0]) != 'x') return keepGathered(store, pass);
        opened();
        addRecords(store, store.take(plain, *plain), result, pass);
        return keepGathered(store, pass);
    }
    // A large vault's records are read as its text is deciphered.
    const CommonModule::FrameDecipherStream::Known first = stream->waitBeyond(0);
    if (first.bytes == 0 || lowerAscii(stream->storage()[0]) != 'x')
        return keepGathered(store, pass);
    opened();
    if (!addRecords(store, store.take(stream->storage(), {stream->storage().get(), stream->room()}),
                    result, pass, stream, first)) {
        // The load as it stood before the vault's records.
        result = LoadResult();
        result.found = true;
        pass = LoadPass();
        store = fw::TextDictionary();
        addRecords(store, store.take(owner, text), result, pass);
    }
    keepGathered(store, pass);
}

}  // namespace

void loadNameValuePairs(fw::TextDictionary& store, std::string text, const std::string& password,
                        LoadResult& result) {
    // Kept by the load too, for a vault whose text fails after its start
    // was read.
    const auto outer = std::make_shared<std::string>(std::move(text));
    loadTaken(store, outer, *outer, password, result);
}

bool loadStreamedNameValuePairs(fw::TextDictionary& store, CommonModule::FrameDecipherStream& layer,
                                const std::string& password, LoadResult& result) {
    // The vault's stream starts where the layer shows the start of a record
    // "xCoreVaultx", and reads the block as the layer gives it out; the
    // load uses it if that is the record the store ends with.
    const std::string key = Module1::hashMasterPassword(password);
    constexpr std::string_view kHead = "xCoreVaultx ";
    std::optional<CommonModule::FrameDecipherStream> vault;
    size_t scanned = 0;
    CommonModule::FrameDecipherStream::Known known;
    do {
        known = layer.waitBeyond(known.bytes);
        if (vault || known.bytes == 0) continue;
        const std::string_view text(layer.storage().get(), known.bytes);
        for (size_t at = text.find(kHead, scanned); at != std::string_view::npos;
             at = text.find(kHead, at + 1))
            if (at == 0 || text[at - 1] == '\r') {
                vault.emplace(layer, at + kHead.size(), key);
                break;
            }
        scanned = known.bytes > kHead.size() ? known.bytes - kHead.size() : 0;
    } while (!known.ended);
    if (known.bytes == 0) {
        result = LoadResult();
        return false;
    }
    loadTaken(store, layer.storage(), {layer.storage().get(), known.bytes}, password, result,
              vault ? &*vault : nullptr, &key);
    return true;
}

Store::ServiceItemTable namedItems(const fw::TextDictionary& store, int64_t limit) {
    GatheredLoad& kept = gatheredLoad();
    if (kept.store == &store && kept.generation == store.generation()) {
        Store::ServiceItemTable table = kept.items.take(limit, kept.generation);
        kept = GatheredLoad();
        return table;
    }
    // The running store, as the vault opener's fill read it just before.
    if (&store == &Store::prefDict)
        if (std::optional<Store::ServiceItemTable> filled = Module1::takeFilledItems(limit))
            return std::move(*filled);
    return Store::ServiceItemTable::named(store, limit);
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
