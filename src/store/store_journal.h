// What a merge changes in the service store, kept as it goes, so that a
// failure part way can put the store back as it was: the columns' lengths,
// the fields of every service before it is overwritten, the category list
// and the change lines. A merge of a few thousand changes into a store of
// many thousands keeps only those, where a StoreSnapshot copies every text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Store {

class StoreJournal {
public:
    // Notes the columns' lengths, copies categoryList and takes
    // ServiceChangeList, which is left empty (the merges empty it first).
    static StoreJournal begin();

    // Keeps the fields of the service at row, all but its name (no merge
    // renames a service), before the caller overwrites them. Their bytes
    // are copied end to end into one buffer: the row's texts keep their
    // storage for the caller's writes, and no text costs an allocation.
    void keep(size_t row);

    // Puts back what the store held at begin(): kept rows, in the reverse
    // order of keep(), the columns cut back to their lengths, the category
    // list and the change lines.
    void restore();

private:
    struct Kept {
        size_t row;
        // Where the row's nine texts end in bytes_.
        std::array<size_t, 9> ends;
        int32_t useCount;
    };
    // The nine field columns' lengths, then the names' and the use counts'.
    std::array<size_t, 11> lengths_{};
    std::vector<std::string> categories_;
    std::vector<std::string> changeLines_;
    std::vector<Kept> kept_;
    std::string bytes_;
};

}  // namespace Store
