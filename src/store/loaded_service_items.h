// The per-service keys the last load of a name/value text set into prefDict,
// noted as the load set them (Store::ServiceItemGatherer), for the portable
// edition's merge with a desktop account, which reads the running store right
// after the login's load: while prefDict stands as that load left it, the
// merge needs no pass over it of its own. Noting costs the load about what
// that pass costs the merge (the work moves; the login's total stays), and
// the table is kept until the merge or the next load takes it. Only the
// portable edition merges, so only it notes (the desktop edition's loads
// would keep a table no one reads).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/text_dictionary.h"
#include "store/service_item_table.h"

namespace Store {

// Whether loads into prefDict note their keys: in the portable edition.
extern bool noteLoadedServiceItems;

// One load's notes on their way: begin before its first set, add each
// record's key as it is set, end after its last.
class LoadedServiceItems {
public:
    explicit LoadedServiceItems(const fw::TextDictionary& store);
    void add(size_t position, std::string_view key) {
        if (!noting_) return;
        items_.add(static_cast<uint32_t>(position), key);
        if (sets_++ == 0) generation_ = store_.generation();
    }
    // Keeps the notes for the merge when nothing else changed the store
    // during the load; any earlier notes are dropped.
    void end();

private:
    const fw::TextDictionary& store_;
    bool noting_;
    // The entries before the load, the load's sets, and the generation its
    // first set gave the store.
    size_t before_ = 0;
    size_t sets_ = 0;
    uint64_t generation_ = 0;
    ServiceItemGatherer items_;
};

// ServiceItemTable::named(store, limit) from the last load's notes, when
// store is the one it filled and stands as it left it, and no key of the
// load repeated one before it (the placing drops a repeat, and the entries
// after it move down); none otherwise. The notes serve one table of the
// store they are of; asking of another store leaves them.
std::optional<ServiceItemTable> takeLoadedServiceItems(const fw::TextDictionary& store,
                                                       int64_t limit);

}  // namespace Store
