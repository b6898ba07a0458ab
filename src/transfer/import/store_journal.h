// What an import changed in the service store, kept as it goes, so that a
// failure part way puts the store, the category list and the change lines
// back as they were. An import only appends services and overwrites some in
// place, so the journal keeps the arrays' sizes and the old values of the
// services it overwrote: a restore costs the changes, not a copy of every
// service.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Transfer {

class StoreJournal {
public:
    // Notes the store as it is now.
    StoreJournal();

    // Called before the service at index is overwritten; keeps its values
    // the first time. Nothing is kept of an index some array lacks, which
    // is refused before anything changes, nor of a service appended since
    // the journal began, which the restore drops anyway.
    void beforeOverwrite(size_t index);

    // Puts back the overwritten values, drops the services appended since,
    // and restores categoryList and ServiceChangeList.
    void restore() const;

private:
    // The old values of each overwritten service, by index.
    struct Saved {
        std::array<std::string, 10> texts;
        int32_t useCount;
    };
    size_t sizes_[11];
    std::vector<std::string> categoryList_, changeList_;
    std::unordered_map<size_t, Saved> saved_;
};

}  // namespace Transfer
