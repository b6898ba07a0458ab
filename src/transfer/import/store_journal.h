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
    struct Saved {
        size_t index;
        // Where the service's ten texts start and end in bytes_: their bytes
        // are kept end to end in one buffer, not as a text each (an import
        // of thousands overwrites thousands).
        size_t start;
        std::array<size_t, 10> ends;
        int32_t useCount;
    };
    size_t sizes_[11];
    std::vector<std::string> categoryList_, changeList_;
    std::vector<Saved> saved_;
    std::string bytes_;
    // By index, below the largest array's size when the journal began:
    // whether the service's values are kept (a bit each rather than a
    // node of a hash set for each service overwritten).
    std::vector<bool> kept_;
};

}  // namespace Transfer
