/*
 * Notes how long each store array is and copies the category and change lists, then saves a
 * service's old values before its first overwrite so that all of it can be rolled back. A service
 * is spread over eleven parallel arrays: the first ten sizes follow the order of textArrays, the
 * last belongs to the use counts. The constructor has to run before the first change, and
 * beforeOverwrite before each overwrite.
 */
#include "transfer/import/store_journal.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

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
}

void StoreJournal::beforeOverwrite(size_t index) {
    bool inEvery = index < Store::serviceUseCounts.size();
    for (const std::vector<std::string>* texts : textArrays)
        inEvery = inEvery && index < texts->size();
    if (!inEvery) throw std::out_of_range("StoreJournal: no such service");
    // The largest starting size decides. If all arrays held 5 services, index 4 is saved once and
    // index 5 is passed over.
    if (index >= *std::max_element(std::begin(sizes_), std::end(sizes_)) || saved_.contains(index))
        return;
    Saved saved;
    for (int a = 0; a < 10; ++a)
        saved.texts[a] = (*textArrays[a])[index];
    saved.useCount = Store::serviceUseCounts[index];
    saved_.emplace(index, std::move(saved));
}

void StoreJournal::restore() const {
    // Arrays only shrink here. A failure between two appends leaves some arrays one longer than
    // others, so each is cut to its own size.
    for (int a = 0; a < 10; ++a) {
        if (textArrays[a]->size() > sizes_[a]) textArrays[a]->resize(sizes_[a]);
    }
    if (Store::serviceUseCounts.size() > sizes_[10]) Store::serviceUseCounts.resize(sizes_[10]);
    for (const auto& [index, saved] : saved_) {
        // An array that was shorter than the index then has no such service
        // to put back.
        for (int a = 0; a < 10; ++a)
            if (index < sizes_[a]) textArrays[a]->at(index) = saved.texts[a];
        if (index < sizes_[10]) Store::serviceUseCounts.at(index) = saved.useCount;
    }
    Store::categoryList = categoryList_;
    Store::ServiceChangeList = changeList_;
}

}  // namespace Transfer
