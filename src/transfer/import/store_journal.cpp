#include "transfer/import/store_journal.h"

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
    if (savedIndexes_.count(index)) return;
    Saved saved;
    saved.index = index;
    for (int a = 0; a < 10; ++a)
        saved.values[a] = textArrays[a]->at(index);
    saved.useCount = Store::serviceUseCounts.at(index);
    saved_.push_back(std::move(saved));
    savedIndexes_.insert(index);
}

void StoreJournal::restore() const {
    for (int a = 0; a < 10; ++a) {
        if (textArrays[a]->size() > sizes_[a]) textArrays[a]->resize(sizes_[a]);
    }
    if (Store::serviceUseCounts.size() > sizes_[10]) Store::serviceUseCounts.resize(sizes_[10]);
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        for (int a = 0; a < 10; ++a)
            textArrays[a]->at(it->index) = it->values[a];
        Store::serviceUseCounts.at(it->index) = it->useCount;
    }
    Store::categoryList = categoryList_;
    Store::ServiceChangeList = changeList_;
}

}  // namespace Transfer
