// Hints for the merge's pass over the local services: a service that the
// set's copy is about to overwrite stands far apart in memory, in eleven
// arrays and the set's entries and bytes, and an overwrite (or the journal's
// copy before it) would otherwise wait on each of them in turn. A few
// services ahead, the pass guesses from the update times whether a service
// will be overwritten, and fetches what the overwrite touches in two steps:
// the texts' headers and the set's entries first, then the bytes they lead
// to. Hints change nothing; a wrong guess costs a wasted fetch.
//
// Every routine here is inlined always: GCC takes a routine that only reads
// memory and prefetches for one without effect, and drops a call of it
// that was not inlined first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/text_dictionary.h"
#include "store/service_item_table.h"
#include "store/store_state.h"

namespace Transfer {

// Whether theirs is likely the newer update time: plain digit texts (a
// leading "-" aside, as the merge compares sizes) by length, then by their
// bytes; any other text counts as newer.
inline bool likelyNewer(std::string_view mine, std::string_view theirs) {
    if (!mine.empty() && mine.front() == '-') mine.remove_prefix(1);
    if (!theirs.empty() && theirs.front() == '-') theirs.remove_prefix(1);
    if (mine.size() != theirs.size()) return mine.size() < theirs.size();
    return mine < theirs;
}

class OverwriteFetch {
public:
    // The headers of the service at index in the eleven arrays (an index
    // past an array's end fetches an address nothing reads).
    [[gnu::always_inline]] static void headers(size_t index) {
        using namespace Store;
        fetchHeader(serviceNames, index);
        fetchHeader(serviceTypes, index);
        fetchHeader(serviceUsernames, index);
        fetchHeader(servicePasswords, index);
        fetchHeader(serviceNotes, index);
        fetchHeader(serviceCategories, index);
        fetchHeader(serviceSubCategories, index);
        fetchHeader(serviceWebAddresses, index);
        fetchHeader(serviceUpdateTimes, index);
        fetchHeader(serviceLastUseTimes, index);
        fetchHeader(serviceUseCounts, index);
    }
    // The bytes of its texts (a short text's stand in its header).
    [[gnu::always_inline]] static void bytes(size_t index) {
        using namespace Store;
        bytesOf(serviceNames, index);
        bytesOf(serviceTypes, index);
        bytesOf(serviceUsernames, index);
        bytesOf(servicePasswords, index);
        bytesOf(serviceNotes, index);
        bytesOf(serviceCategories, index);
        bytesOf(serviceSubCategories, index);
        bytesOf(serviceWebAddresses, index);
        bytesOf(serviceUpdateTimes, index);
        bytesOf(serviceLastUseTimes, index);
    }

    // The entries of the set's record, then the bytes they show. A field
    // the record lacks stands in for by its name, which every record of the
    // table has.
    [[gnu::always_inline]] static void recordEntries(const fw::TextDictionary& set,
                                                     const Store::ServiceItemTable::Positions& at) {
        forEachField(
            [&](size_t field) { __builtin_prefetch(&set.valueAt(positionOf(at, field))); });
    }
    [[gnu::always_inline]] static void recordBytes(const fw::TextDictionary& set,
                                                   const Store::ServiceItemTable::Positions& at) {
        forEachField(
            [&](size_t field) { __builtin_prefetch(set.valueAt(positionOf(at, field)).data()); });
    }

private:
    template <class Value>
    [[gnu::always_inline]] static void fetchHeader(const std::vector<Value>& values, size_t index) {
        const auto address =
            reinterpret_cast<std::uintptr_t>(values.data()) + index * sizeof(Value);
        __builtin_prefetch(reinterpret_cast<const void*>(address));
    }
    [[gnu::always_inline]] static void bytesOf(const std::vector<std::string>& texts,
                                               size_t index) {
        static const std::string none;
        const std::string& text = index < texts.size() ? texts[index] : none;
        __builtin_prefetch(text.data());
    }

    [[gnu::always_inline]] static uint32_t positionOf(const Store::ServiceItemTable::Positions& at,
                                                      size_t field) {
        return at[field] != Store::ServiceItemTable::kAbsent ? at[field] : at[Store::kFieldName];
    }
    template <class Visit>
    [[gnu::always_inline]] static void forEachField(Visit&& visit) {
        [&]<size_t... field>(std::index_sequence<field...>) {
            (visit(field), ...);
        }
        (std::make_index_sequence<Store::kFieldCount>());
    }
};

}  // namespace Transfer
