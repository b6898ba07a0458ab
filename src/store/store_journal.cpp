#include "store/store_journal.h"

#include <stdexcept>
#include <utility>

#include "store/service_change_list.h"
#include "store/store_state.h"

namespace Store {
namespace {

using Texts = std::vector<std::string>;

// The text columns a merge overwrites, every one but the names; the use
// counts are kept beside them.
std::array<Texts*, 9> fieldColumns() {
    return {&serviceTypes,        &serviceUsernames,    &servicePasswords,
            &serviceNotes,        &serviceCategories,   &serviceSubCategories,
            &serviceWebAddresses, &serviceUpdateTimes,  &serviceLastUseTimes};
}

}  // namespace

StoreJournal StoreJournal::begin() {
    StoreJournal journal;
    const auto columns = fieldColumns();
    for (size_t c = 0; c < columns.size(); ++c)
        journal.lengths_[c] = columns[c]->size();
    journal.lengths_[9] = serviceNames.size();
    journal.lengths_[10] = serviceUseCounts.size();
    journal.categories_ = categoryList;
    journal.changeLines_ = std::move(ServiceChangeList);
    ServiceChangeList.clear();
    return journal;
}

void StoreJournal::keep(size_t row) {
    const auto columns = fieldColumns();
    // All or nothing: a row some column lacks is refused before anything
    // moves, and once the record has its room the moves cannot fail.
    bool inEvery = row < serviceUseCounts.size();
    for (const Texts* column : columns)
        inEvery = inEvery && row < column->size();
    if (!inEvery) throw std::out_of_range("StoreJournal::keep: no such service");
    kept_.emplace_back();
    Kept& kept = kept_.back();
    kept.row = row;
    kept.useCount = serviceUseCounts[row];
    for (size_t c = 0; c < columns.size(); ++c)
        kept.texts[c] = std::move((*columns[c])[row]);
}

void StoreJournal::restore() {
    const auto columns = fieldColumns();
    for (auto k = kept_.rbegin(); k != kept_.rend(); ++k) {
        if (k->row >= serviceUseCounts.size()) continue;
        for (size_t c = 0; c < columns.size(); ++c)
            if (k->row < columns[c]->size()) (*columns[c])[k->row] = std::move(k->texts[c]);
        serviceUseCounts[k->row] = k->useCount;
    }
    kept_.clear();
    for (size_t c = 0; c < columns.size(); ++c)
        if (columns[c]->size() > lengths_[c]) columns[c]->resize(lengths_[c]);
    if (serviceNames.size() > lengths_[9]) serviceNames.resize(lengths_[9]);
    if (serviceUseCounts.size() > lengths_[10]) serviceUseCounts.resize(lengths_[10]);
    categoryList = std::move(categories_);
    ServiceChangeList = std::move(changeLines_);
}

}  // namespace Store
