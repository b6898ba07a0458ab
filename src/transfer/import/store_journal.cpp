#include "transfer/import/store_journal.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "store/service_change_list.h"
#include "store/store_state.h"

namespace Transfer {
namespace {

// The ten text arrays, in one order.
std::vector<std::string>* textArrays[10] = {
    &Store::serviceNames,         &Store::serviceTypes,        &Store::serviceUsernames,
    &Store::servicePasswords,     &Store::serviceNotes,        &Store::serviceCategories,
    &Store::serviceSubCategories, &Store::serviceWebAddresses, &Store::serviceUpdateTimes,
    &Store::serviceLastUseTimes};

}  // namespace

StoreJournal::StoreJournal()
    : categoryList_(Store::categoryList), changeList_(Store::ServiceChangeList) {
    for (int a = 0; a < 10; ++a)
        sizes_[a] = textArrays[a]->size();
    sizes_[10] = Store::serviceUseCounts.size();
    kept_.assign(*std::max_element(std::begin(sizes_), std::end(sizes_)), false);
}

void StoreJournal::beforeOverwrite(size_t index) {
    bool inEvery = index < Store::serviceUseCounts.size();
    for (const std::vector<std::string>* texts : textArrays)
        inEvery = inEvery && index < texts->size();
    if (!inEvery) throw std::out_of_range("StoreJournal: no such service");
    if (index >= kept_.size() || kept_[index]) return;
    Saved saved{index, bytes_.size(), {}, Store::serviceUseCounts[index]};
    try {
        for (int a = 0; a < 10; ++a) {
            bytes_.append((*textArrays[a])[index]);
            saved.ends[a] = bytes_.size();
        }
    } catch (...) {
        bytes_.resize(saved.start);
        throw;
    }
    saved_.push_back(saved);
    kept_[index] = true;
}

void StoreJournal::restore() const {
    for (int a = 0; a < 10; ++a) {
        if (textArrays[a]->size() > sizes_[a]) textArrays[a]->resize(sizes_[a]);
    }
    if (Store::serviceUseCounts.size() > sizes_[10]) Store::serviceUseCounts.resize(sizes_[10]);
    const std::string_view bytes(bytes_);
    for (size_t k = saved_.size(); k-- > 0;) {
        const Saved& saved = saved_[k];
        size_t from = saved.start;
        // An array that was shorter than the index then has no such service
        // to put back.
        for (int a = 0; a < 10; ++a) {
            if (saved.index < sizes_[a])
                textArrays[a]->at(saved.index).assign(bytes.substr(from, saved.ends[a] - from));
            from = saved.ends[a];
        }
        if (saved.index < sizes_[10]) Store::serviceUseCounts.at(saved.index) = saved.useCount;
    }
    Store::categoryList = categoryList_;
    Store::ServiceChangeList = changeList_;
}

}  // namespace Transfer
