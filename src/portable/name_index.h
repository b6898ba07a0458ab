// The merge's index of both stores' service names, letter case aside, as the
// framework's case-blind dictionaries compare keys: each different name gets
// a place, 0, 1, 2 … in the order first met. The names are views into the
// stores, which outlive the index, so no name is copied; the index is sized
// once for all the names there are, and a name is hashed and looked up once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/ci_dictionary.h"

namespace Portable {

class NameIndex {
public:
    // Room for up to names different names.
    explicit NameIndex(size_t names) {
        size_t size = 16;
        while (size < names * 2)
            size *= 2;
        slots_.assign(size, Slot{});
        names_.reserve(names);
    }

    // The hash insert() looks a name up by.
    static uint64_t hashOf(std::string_view name) { return fw::ci_detail::hashKey(name); }
    // A hint that a name of this hash is inserted soon: its home slot is
    // fetched (the index is larger than the nearest cache).
    void prefetch(uint64_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }

    // The place of name, whose hash is hashOf(name), and whether the name is
    // new (it is given the next place then). Never more names than the room
    // asked for.
    std::pair<uint32_t, bool> insert(std::string_view name, uint64_t hash) {
        const auto tag = static_cast<uint32_t>(hash >> 32);
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.place == kEmpty) {
                slot = Slot{static_cast<uint32_t>(names_.size()), tag};
                names_.push_back({name, hash});
                return {slot.place, true};
            }
            if (slot.tag == tag) {
                const Name& held = names_[slot.place];
                if (held.hash == hash && fw::ci_detail::sameKey(held.text, name))
                    return {slot.place, false};
            }
        }
    }

private:
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    // A place and the high half of its name's hash, so that most other
    // names are told without reading theirs.
    struct Slot {
        uint32_t place = kEmpty;
        uint32_t tag = 0;
    };
    struct Name {
        std::string_view text;
        uint64_t hash;
    };
    std::vector<Slot> slots_;
    std::vector<Name> names_;
};

}  // namespace Portable
