#include "store/store_snapshot.h"

#include <array>

#include "store/service_change_list.h"
#include "store/store_state.h"

namespace Store {
namespace {

using Texts = std::vector<std::string>;

std::array<Texts*, 12> packedLists() {
    return {&serviceNames,       &serviceTypes,        &serviceUsernames,     &servicePasswords,
            &serviceNotes,       &serviceCategories,   &serviceSubCategories, &serviceWebAddresses,
            &serviceUpdateTimes, &serviceLastUseTimes, &Store::categoryList,  &ServiceChangeList};
}

}  // namespace

StoreSnapshot StoreSnapshot::take() {
    StoreSnapshot s;
    const auto lists = packedLists();
    size_t bytes = 0;
    size_t texts = 0;
    for (const Texts* list : lists) {
        texts += list->size();
        for (const std::string& text : *list)
            bytes += text.size();
    }
    s.bytes_.reserve(bytes);
    s.ends_.reserve(texts);
    s.counts_.reserve(lists.size());
    for (const Texts* list : lists) {
        s.counts_.push_back(list->size());
        for (const std::string& text : *list) {
            s.bytes_.append(text);
            s.ends_.push_back(s.bytes_.size());
        }
    }
    s.useCounts_ = serviceUseCounts;
    return s;
}

void StoreSnapshot::restore() const {
    const auto lists = packedLists();
    size_t next = 0;
    size_t from = 0;
    for (size_t l = 0; l < lists.size(); ++l) {
        Texts& list = *lists[l];
        // The texts there are rewritten where they stand, in their own
        // storage: what came after the copy (a merge's appends) is freed,
        // the rest keeps the allocations it had, as a running program keeps
        // its account's texts. A list's room is what the copy's was.
        list.resize(counts_[l]);
        list.shrink_to_fit();
        for (size_t k = 0; k < counts_[l]; ++k, ++next) {
            list[k].assign(bytes_, from, ends_[next] - from);
            from = ends_[next];
        }
    }
    serviceUseCounts = useCounts_;
}

}  // namespace Store
