#include "store/loaded_service_items.h"

#include <utility>

#include "app/edition.h"

namespace Store {
namespace {

struct KeptNotes {
    const fw::TextDictionary* store = nullptr;
    uint64_t generation = 0;
    size_t count = 0;
    ServiceItemGatherer items;
};
KeptNotes& keptNotes() {
    static KeptNotes kept;
    return kept;
}

}  // namespace

bool noteLoadedServiceItems = App::portableBuild;

LoadedServiceItems::LoadedServiceItems(const fw::TextDictionary& store)
    : store_(store), noting_(noteLoadedServiceItems) {
    keptNotes() = KeptNotes();
    if (!noting_) return;
    // The entries there are, an earlier load's deferred ones placed (the
    // next use would place them anyway), are noted first: the table is of
    // the whole store (an outer text's few records, as a rule).
    before_ = store.count();
    store.forEachPositioned([&](size_t position, std::string_view key, std::string_view) {
        items_.add(static_cast<uint32_t>(position), key);
    });
}

void LoadedServiceItems::end() {
    if (!noting_ || sets_ == 0 || store_.generation() != generation_) return;
    KeptNotes& kept = keptNotes();
    kept.store = &store_;
    kept.generation = generation_;
    kept.count = before_ + sets_;
    kept.items = std::move(items_);
}

std::optional<ServiceItemTable> takeLoadedServiceItems(const fw::TextDictionary& store,
                                                       int64_t limit) {
    KeptNotes& kept = keptNotes();
    if (kept.store != &store) return std::nullopt;
    std::optional<ServiceItemTable> table;
    if (kept.generation == store.generation() && store.count() == kept.count)
        table = kept.items.take(limit, kept.generation);
    kept = KeptNotes();
    return table;
}

}  // namespace Store
