#include "transfer/import/import_names.h"

#include "store/service_store.h"
#include "store/store_state.h"

namespace Transfer {

// The store's names as Module1::buildServiceNameIndex indexes them (the last
// live service of a name, a tombstone only when none is live), each name
// hashed once.
ImportNames::ImportNames() {
    using Key = fw::CIDictionary<int>::PreparedKey;
    index_.reserve(Store::serviceNames.size());
    for (size_t i = 0; i < Store::serviceNames.size(); ++i) {
        const int position = static_cast<int>(i);
        const Key key = fw::CIDictionary<int>::prepare(Store::serviceNames[i]);
        const auto [earlier, inserted] = index_.insert(key, position);
        if (inserted) continue;
        if (Module1::isLiveService(*earlier) && !Module1::isLiveService(position)) continue;
        index_.set(key, position);
    }
}

int ImportNames::find(const std::string& name) const {
    const int* found = index_.find(name);
    return found ? *found : -1;
}

std::string ImportNames::freeName(const std::string& name) const {
    if (!index_.hasKey(name)) return name;
    for (int64_t counter = 1;; ++counter) {
        std::string candidate = name + std::to_string(counter);
        if (!index_.hasKey(candidate)) return candidate;
    }
}

void ImportNames::set(const std::string& name, int index) {
    index_.set(name, index);
}

}  // namespace Transfer
