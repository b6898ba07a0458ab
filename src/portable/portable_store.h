// The portable store: a second name/value dictionary in the master store's
// key layout, holding the decoded contents of one other data file at a time
// (a desktop account's at login, an imported file's). The main window holds
// it (MainWindow::PortablePrefName); these are its operations in plain code.
// Keys compare without regard to letter case, as in prefDict.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/text_dictionary.h"
#include "store/service_item_table.h"

namespace CommonModule {
class FrameDecipherStream;
}

namespace Portable {

// What a load found.
struct LoadResult {
    // The text carries a non-empty "xCoreVaultx", whether or not the
    // password opens it.
    bool found = false;
    // -1, plus one for every stored line (outer or vault) whose key contains
    // "xServiceName" (letter case aside): N - 1 after a store of N services.
    int32_t count = -1;
    // The password opened the vault: its plain text began with "x". A vault
    // that opens may still hold no services.
    bool vaultOpened = false;
};

// Replaces store by the records of text (split at CR; an LF stays at the
// front of the next line) and, when password opens its "xCoreVaultx", by the
// vault's records too, which then win over outer records of the same key.
// result is updated as the load goes, so that a failure part way leaves what
// was reached. Yields once per line. Failures pass to the caller.
void loadNameValuePairs(fw::TextDictionary& store, std::string text, const std::string& password,
                        LoadResult& result);
// The same of the text that layer (a data-file layer's stream) is still
// deciphering: the vault's stream starts as soon as the layer shows its
// block, before the layer's end. False, with store untouched, when the
// layer gives no text.
bool loadStreamedNameValuePairs(fw::TextDictionary& store, CommonModule::FrameDecipherStream& layer,
                                const std::string& password, LoadResult& result);

// Store::ServiceItemTable::named(store, limit), without a pass over the
// store when store is the one the last load filled and stands as that load
// left it: the load noted its keys as it set them. The noted keys serve one
// table. So too for prefDict after the service store's fill (see
// Module1::takeFilledItems).
Store::ServiceItemTable namedItems(const fw::TextDictionary& store, int64_t limit);

// The value under key, or the empty text with Store::prefKeyMissing set.
std::string valueOf(const fw::TextDictionary& store, std::string_view key);

// Whether key contains "xServiceName", letter case aside.
bool holdsServiceNameKey(std::string_view key);

// The eleven per-service key families, in the order of the store's writer.
inline constexpr const auto& kServiceFields = Store::kServiceFieldHeads;

// prefDict becomes a dictionary of every pair of store, then store becomes
// empty. Yields once per pair. Failures pass to the caller.
void copyStoreToPrefDict(fw::TextDictionary& store);

// Writes the in-memory service store into store in the master store's key
// layout: the per-service keys of items 1, 2, ... are removed up to the first
// item without a name key (never more items than store holds keys), then
// every service's eleven keys are set and "xServiceCountx" is the number of
// services. Other keys stay. Yields once per item and per service. Failures
// pass to the caller.
void writeServiceStoreInto(fw::TextDictionary& store);

}  // namespace Portable
