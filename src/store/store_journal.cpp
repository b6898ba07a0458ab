#include "store/store_journal.h"

#include <stdexcept>
#include <string_view>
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
    Kept kept{row, {}, serviceUseCounts[row]};
    // A failure here keeps nothing of the row, and nothing of it changed.
    const size_t before = bytes_.size();
    try {
        for (size_t c = 0; c < columns.size(); ++c) {
            bytes_.append((*columns[c])[row]);
            kept.ends[c] = bytes_.size();
        }
        kept_.push_back(kept);
    } catch (...) {
        bytes_.resize(before);
        throw;
    }
}

void StoreJournal::restore() {
    const auto columns = fieldColumns();
    const std::string_view bytes(bytes_);
    for (auto k = kept_.rbegin(); k != kept_.rend(); ++k) {
        if (k->row >= serviceUseCounts.size()) continue;
        size_t from = k == kept_.rend() - 1 ? 0 : (k + 1)->ends[columns.size() - 1];
        for (size_t c = 0; c < columns.size(); ++c) {
            if (k->row < columns[c]->size())
                (*columns[c])[k->row].assign(bytes.substr(from, k->ends[c] - from));
            from = k->ends[c];
        }
        serviceUseCounts[k->row] = k->useCount;
    }
    kept_.clear();
    bytes_.clear();
    for (size_t c = 0; c < columns.size(); ++c)
        if (columns[c]->size() > lengths_[c]) columns[c]->resize(lengths_[c]);
    if (serviceNames.size() > lengths_[9]) serviceNames.resize(lengths_[9]);
    if (serviceUseCounts.size() > lengths_[10]) serviceUseCounts.resize(lengths_[10]);
    categoryList = std::move(categories_);
    ServiceChangeList = std::move(changeLines_);
}

}  // namespace Store
