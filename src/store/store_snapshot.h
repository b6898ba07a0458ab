// A copy of the service store, the category list and the change lines, so
// that everything can be put back as it was: the benchmarks put an account
// back between runs with it. The merges keep only what they change
// (Transfer::StoreJournal), which costs far less than a copy of every
// service.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Store {

class StoreSnapshot {
public:
    // Copies the eleven service arrays, categoryList and ServiceChangeList.
    static StoreSnapshot take();
    // Puts the copied lists back: each text is rewritten in the storage it
    // has, and only texts beyond the copy's counts are freed.
    void restore() const;

private:
    // The texts of the ten text columns, categoryList and ServiceChangeList,
    // in that order, packed end to end into one buffer: taking the copy
    // costs two allocations, not one per text, and only a restore unpacks
    // it.
    std::string bytes_;
    std::vector<size_t> ends_;
    std::vector<size_t> counts_;
    std::vector<int32_t> useCounts_;
};

}  // namespace Store
