// A dictionary whose text keys compare without regard to letter case, as the
// framework's dictionaries did. The first spelling of a key is kept.
//
// The preferences dictionary holds a record per service field, so a store of
// tens of thousands of services passes through here on every open: entries sit
// in one flat array (where the key as first spelt lies, the value, the key's
// hash) behind an open-addressed index, the keys' bytes one after another in
// one buffer rather than an allocation each, and plain ASCII keys are hashed
// and compared without building their folded form.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/ascii_words.h"
#include "framework/text.h"

namespace fw {

namespace ci_detail {

inline uint64_t mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

// A hash of bytes with A-Z lowered, 8 at a time; highBits collects the bytes'
// top bits, so that the caller learns whether they were all ASCII.
inline uint64_t hashLowered(std::string_view bytes, uint64_t& highBits) {
    uint64_t h = 0x9e3779b97f4a7c15ull ^ bytes.size();
    highBits = 0;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        const uint64_t w = loadWord(bytes.data() + i, 8);
        highBits |= w;
        h = (h ^ lowerWord(w)) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    if (i < bytes.size()) {
        const uint64_t w = loadWord(bytes.data() + i, bytes.size() - i);
        highBits |= w;
        h = (h ^ lowerWord(w)) * 0x100000001b3ull;
    }
    highBits &= kHighBits;
    return mix(h);
}

// The hash of foldCase(key). For ASCII that is the hash of the key's bytes
// lowered, so only other keys are folded first (folded bytes hash alike).
inline uint64_t hashKey(std::string_view key) {
    uint64_t highBits = 0;
    const uint64_t h = hashLowered(key, highBits);
    if (highBits == 0) return h;
    return hashLowered(foldCase(key), highBits);
}

inline char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// foldCase(a) == foldCase(b). The ASCII start is compared here, eight bytes
// at a time (a lookup that finds its key compares it whole); from the first
// word with another byte on (a character boundary in both, as every byte
// before it is ASCII) equalsCI folds the rest.
inline bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return equalsCI(a, b);
    const size_t size = a.size();
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        const uint64_t wa = loadWord(a.data() + i, 8);
        const uint64_t wb = loadWord(b.data() + i, 8);
        if ((wa | wb) & kHighBits) return equalsCI(a.substr(i), b.substr(i));
        if (lowerWord(wa) != lowerWord(wb)) return false;
    }
    if (i == size) return true;
    // The rest, as the last eight bytes when there are eight (the ones
    // compared already compare equal again).
    const size_t from = size >= 8 ? size - 8 : 0;
    const uint64_t wa = loadWord(a.data() + from, size - from);
    const uint64_t wb = loadWord(b.data() + from, size - from);
    if ((wa | wb) & kHighBits) return equalsCI(a.substr(i), b.substr(i));
    return lowerWord(wa) == lowerWord(wb);
}

}  // namespace ci_detail

template <class Value>
class CIDictionary {
public:
    CIDictionary() = default;
    // A copy is taken of the settled dictionary, so it owes no placing.
    CIDictionary(const CIDictionary& other) { copyFrom(other); }
    CIDictionary(CIDictionary&& other) noexcept { takeFrom(other); }
    CIDictionary& operator=(const CIDictionary& other) {
        if (this != &other) copyFrom(other);
        changed();
        return *this;
    }
    CIDictionary& operator=(CIDictionary&& other) noexcept {
        if (this != &other) takeFrom(other);
        changed();
        return *this;
    }

    // A number that is new after every change of the dictionary (set,
    // remove, clear, reserve, assignment; of a run of deferred sets, the
    // first), never shared with another one: a caller that keeps pointers
    // from find() or forEachEntry() across other code learns whether they
    // still hold.
    uint64_t generation() const { return generation_; }

    // A key whose hash is worked out ahead of its lookup. The text must
    // outlive the prepared key; the hash does not depend on the table, so it
    // stays valid across changes.
    struct PreparedKey {
        std::string_view text;
        uint64_t hash = 0;
    };
    static PreparedKey prepare(std::string_view key) { return {key, ci_detail::hashKey(key)}; }

    // A hint that key is looked up or set soon; changes nothing.
    void prefetch(const PreparedKey& key) const {
        // Worked out as a number and issued without a branch: GCC drops a
        // prefetch that stands under a test of the table's size, and a
        // prefetch of an address outside the table (an empty one) does no
        // harm.
        const auto address =
            reinterpret_cast<std::uintptr_t>(slots_.data()) + (key.hash & mask()) * sizeof(Slot);
        __builtin_prefetch(reinterpret_cast<const void*>(address));
    }

    // Hints for a lookup of key further on, for a caller that looks up many
    // keys in turn: prefetchEntry, some lookups after prefetch, reads the
    // index position prefetch fetched and fetches the entry it leads to;
    // prefetchKeyBytes, some lookups after that, fetches the entry's key
    // bytes. Each changes nothing and gives no result; a key that is not
    // there, or not at its home position, is only looked up as usual.
    void prefetchEntry(const PreparedKey& key) const {
        if (slots_.empty() || unplaced_ != 0) return;
        const uint32_t index = slots_[key.hash & mask()].index;
        if (index < entries_.size()) __builtin_prefetch(&entries_[index]);
    }
    void prefetchKeyBytes(const PreparedKey& key) const {
        if (slots_.empty() || unplaced_ != 0) return;
        const uint32_t index = slots_[key.hash & mask()].index;
        if (index < entries_.size())
            __builtin_prefetch(keyBytes_.data() + entries_[index].keyOffset);
    }

    bool hasKey(std::string_view key) const {
        settle();
        return locate(key, ci_detail::hashKey(key)) != kNone;
    }

    // The value under key, or nullptr; valid until the next set, remove or
    // clear.
    const Value* find(std::string_view key) const { return find(prepare(key)); }
    const Value* find(const PreparedKey& key) const {
        settle();
        const size_t slot = locate(key.text, key.hash);
        return slot == kNone ? nullptr : &entries_[slots_[slot].index].value;
    }

    Value value(std::string_view key, const Value& fallback = Value()) const {
        const Value* v = find(key);
        return v ? *v : fallback;
    }

    void set(std::string_view key, Value value) { set(prepare(key), std::move(value)); }
    void set(const PreparedKey& key, Value value) {
        settle();
        changed();
        const size_t slot = locate(key.text, key.hash);
        if (slot != kNone) {
            entries_[slots_[slot].index].value = std::move(value);
            return;
        }
        if ((entries_.size() + 1) * 2 > slots_.size()) grow(entries_.size() + 1);
        append(key, std::move(value));
        place(key.hash, static_cast<uint32_t>(entries_.size() - 1));
    }

    // Adds key with value unless the key is there (letter case aside): the
    // value under key and whether it was added, in one lookup.
    std::pair<const Value*, bool> insert(const PreparedKey& key, Value value) {
        settle();
        const size_t slot = locate(key.text, key.hash);
        if (slot != kNone) return {&entries_[slots_[slot].index].value, false};
        changed();
        if ((entries_.size() + 1) * 2 > slots_.size()) grow(entries_.size() + 1);
        append(key, std::move(value));
        place(key.hash, static_cast<uint32_t>(entries_.size() - 1));
        return {&entries_.back().value, true};
    }

    // set() for a load of many keys: the entry is written at once and placed
    // in the index together with the others at the next use of the
    // dictionary (any lookup, change or visit), in the order they were set,
    // so every use sees what set() would have left. Placing thousands of
    // keys in one tight pass costs a fraction of a set each: the index of a
    // large table is not in the cache, and one pass waits for many of its
    // positions at once.
    //
    // The answer is the entry's position once placed, as long as no entry
    // deferred before it in the run repeats a key (those are dropped, and
    // the later entries move down): a loader that knows its keys are new,
    // as count() tells after the placing, keeps the positions.
    size_t setDeferred(const PreparedKey& key, Value value) {
        // Every reader settles first, so no pointer is taken between two
        // deferred sets: the first of a run is the change that counts.
        if (unplaced_ == 0) changed();
        append(key, std::move(value));
        ++unplaced_;
        return entries_.size() - 1;
    }

    bool remove(std::string_view key) {
        settle();
        const size_t slot = locate(key, ci_detail::hashKey(key));
        if (slot == kNone) return false;
        changed();
        const uint32_t index = slots_[slot].index;
        vacate(slot);
        deadKeyBytes_ += entries_[index].keyLength;
        // The last entry fills the gap, so that the array stays dense.
        const auto last = static_cast<uint32_t>(entries_.size() - 1);
        if (index != last) {
            slots_[slotOfIndex(entries_[last].hash, last)].index = index;
            entries_[index] = std::move(entries_[last]);
        }
        entries_.pop_back();
        // The bytes of removed keys are given back once they are the most.
        if (deadKeyBytes_ > 4096 && deadKeyBytes_ * 2 > keyBytes_.size()) compactKeys();
        return true;
    }

    void clear() {
        changed();
        entries_.clear();
        keyBytes_.clear();
        deadKeyBytes_ = 0;
        unplaced_ = 0;
        std::fill(slots_.begin(), slots_.end(), Slot{});
    }
    size_t count() const {
        settle();
        return entries_.size();
    }

    // Room for count keys without rehashing, for a load whose size is known.
    void reserve(size_t count) {
        settle();
        changed();
        entries_.reserve(count);
        if (count * 2 > slots_.size()) grow(count);
    }

    // Room for keys of bytes more bytes, for a caller that knows how long
    // the keys it adds are.
    void reserveKeyBytes(size_t bytes) { keyBytes_.reserve(keyBytes_.size() + bytes); }

    // The keys as first spelt, in no particular order.
    std::vector<std::string> keys() const {
        settle();
        std::vector<std::string> out;
        out.reserve(entries_.size());
        for (const Entry& entry : entries_)
            out.emplace_back(keyOf(entry));
        return out;
    }

    // Calls visit(key) for every key as first spelt, without copying them;
    // the dictionary must not change meanwhile.
    template <class Visit>
    void forEachKey(Visit&& visit) const {
        settle();
        for (const Entry& entry : entries_)
            visit(keyOf(entry));
    }

    // Calls visit(key, value) for every entry in the order the keys were
    // first set (a removal moves the last entry into the gap); the
    // dictionary must not change meanwhile.
    template <class Visit>
    void forEachEntry(Visit&& visit) const {
        settle();
        for (const Entry& entry : entries_)
            visit(keyOf(entry), entry.value);
    }

    // Positions: every entry has one, 0 to count() - 1, in forEachEntry's
    // order. An entry keeps its position through sets, deferred sets and
    // their placing (new keys go after the others) and setAt, until a
    // removal, clear or assignment. A caller that has read a store once by
    // position writes back to it without hashing or probing again.
    //
    // Calls visit(position, key, value) for every entry, as forEachEntry
    // does.
    template <class Visit>
    void forEachPositioned(Visit&& visit) const {
        settle();
        for (size_t k = 0; k < entries_.size(); ++k)
            visit(k, keyOf(entries_[k]), entries_[k].value);
    }
    // The value of the entry at position (below count()).
    const Value& valueAt(size_t position) const {
        settle();
        return entries_[position].value;
    }
    // set() of the entry at position: its key, spelling and place stay. A
    // deferred set made before it is placed first, so this one wins.
    void setAt(size_t position, Value value) {
        settle();
        changed();
        entries_[position].value = std::move(value);
    }

    // Calls visit(value) for every value, in the order of forEachEntry, for
    // changing values in place (keys and their places stay); the dictionary
    // must not change otherwise meanwhile.
    template <class Visit>
    void forEachValue(Visit&& visit) {
        settle();
        changed();
        for (Entry& entry : entries_)
            visit(entry.value);
    }

private:
    static uint64_t nextGeneration() {
        static std::atomic<uint64_t> counter{0};
        return ++counter;
    }
    void changed() { generation_ = nextGeneration(); }

    static constexpr size_t kNone = static_cast<size_t>(-1);
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    // Positions fetched ahead while deferred entries are placed: a large
    // table's positions come from memory, and one placing takes a few
    // nanoseconds, so the fetch starts many entries before its use.
    static constexpr size_t kPlaceAhead = 64;

    // The key as first spelt is keyLength bytes of keyBytes_ from keyOffset.
    struct Entry {
        uint32_t keyOffset;
        uint32_t keyLength;
        Value value;
        uint64_t hash;
    };
    // An index position: the entry it leads to and the high half of the
    // entry's hash, so that most mismatches are told without reading it.
    struct Slot {
        uint32_t index = kEmpty;
        uint32_t tag = 0;
    };

    void copyFrom(const CIDictionary& other) {
        other.settle();
        entries_ = other.entries_;
        slots_ = other.slots_;
        keyBytes_ = other.keyBytes_;
        deadKeyBytes_ = other.deadKeyBytes_;
        unplaced_ = 0;
    }

    void takeFrom(CIDictionary& other) noexcept {
        entries_ = std::move(other.entries_);
        slots_ = std::move(other.slots_);
        keyBytes_ = std::move(other.keyBytes_);
        deadKeyBytes_ = other.deadKeyBytes_;
        unplaced_ = other.unplaced_;
        other.entries_.clear();
        other.slots_.clear();
        other.keyBytes_.clear();
        other.deadKeyBytes_ = 0;
        other.unplaced_ = 0;
        other.changed();
    }

    std::string_view keyOf(const Entry& entry) const {
        return std::string_view(keyBytes_.data() + entry.keyOffset, entry.keyLength);
    }

    void append(const PreparedKey& key, Value value) {
        if (keyBytes_.size() + key.text.size() > UINT32_MAX || entries_.size() >= kEmpty - 1)
            throw std::length_error("CIDictionary: too many keys");
        const auto offset = static_cast<uint32_t>(keyBytes_.size());
        keyBytes_.append(key.text);
        entries_.push_back(
            Entry{offset, static_cast<uint32_t>(key.text.size()), std::move(value), key.hash});
    }

    void compactKeys() const {
        std::string live;
        live.reserve(keyBytes_.size() - deadKeyBytes_);
        for (Entry& entry : entries_) {
            const auto offset = static_cast<uint32_t>(live.size());
            live.append(keyOf(entry));
            entry.keyOffset = offset;
        }
        keyBytes_.swap(live);
        deadKeyBytes_ = 0;
    }

    // Places the deferred entries, in the order they were set: an entry
    // whose key is there already gives that entry its value (the first
    // spelling and place stay) and is dropped. What the dictionary holds
    // stays the same, so the readers above call it too (the members it
    // changes are mutable for that).
    void settle() const {
        if (unplaced_ != 0) placeDeferred();
    }

    void placeDeferred() const {
        const size_t first = entries_.size() - unplaced_;
        unplaced_ = 0;
        if (entries_.size() * 2 > slots_.size()) grow(entries_.size(), first);
        size_t kept = first;
        for (size_t k = first; k < entries_.size(); ++k) {
            if (k + kPlaceAhead < entries_.size())
                __builtin_prefetch(&slots_[entries_[k + kPlaceAhead].hash & mask()]);
            Entry& entry = entries_[k];
            // One probe: it ends at the key's position or at the free one
            // the key takes.
            const size_t slot = probe(keyOf(entry), entry.hash);
            if (slots_[slot].index != kEmpty) {
                entries_[slots_[slot].index].value = std::move(entry.value);
                deadKeyBytes_ += entry.keyLength;
                continue;
            }
            // Entries move down over the dropped ones, keeping their order.
            if (kept != k) entries_[kept] = std::move(entry);
            slots_[slot] = Slot{static_cast<uint32_t>(kept), tagOf(entries_[kept].hash)};
            ++kept;
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
        if (deadKeyBytes_ > 4096 && deadKeyBytes_ * 2 > keyBytes_.size()) compactKeys();
    }

    static uint32_t tagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }
    size_t mask() const { return slots_.size() - 1; }

    // The position of key, or the free position where its probe ended; the
    // index is not empty and has a free position.
    size_t probe(std::string_view key, uint64_t hash) const {
        const uint32_t tag = tagOf(hash);
        for (size_t i = hash & mask();; i = (i + 1) & mask()) {
            const Slot& slot = slots_[i];
            if (slot.index == kEmpty) return i;
            if (slot.tag == tag) {
                const Entry& entry = entries_[slot.index];
                if (entry.hash == hash && ci_detail::sameKey(keyOf(entry), key)) return i;
            }
        }
    }

    size_t locate(std::string_view key, uint64_t hash) const {
        if (slots_.empty()) return kNone;
        const size_t at = probe(key, hash);
        return slots_[at].index == kEmpty ? kNone : at;
    }

    size_t slotOfIndex(uint64_t hash, uint32_t index) const {
        size_t i = hash & mask();
        while (slots_[i].index != index)
            i = (i + 1) & mask();
        return i;
    }

    void place(uint64_t hash, uint32_t index) const {
        size_t i = hash & mask();
        while (slots_[i].index != kEmpty)
            i = (i + 1) & mask();
        slots_[i] = Slot{index, tagOf(hash)};
    }

    // Empties slot i and moves later members of its run back, so that every
    // key stays reachable from its home position without markers.
    void vacate(size_t i) {
        slots_[i] = Slot{};
        for (size_t j = (i + 1) & mask(); slots_[j].index != kEmpty; j = (j + 1) & mask()) {
            const size_t home = entries_[slots_[j].index].hash & mask();
            // j may move to i unless its home lies cyclically in (i, j].
            const bool homeBetween = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (homeBetween) continue;
            slots_[i] = slots_[j];
            slots_[j] = Slot{};
            i = j;
        }
    }

    // At most half the positions in use: short runs for linear probing.
    // Entries from placed on are not in the index yet and stay out of it.
    void grow(size_t count, size_t placed = static_cast<size_t>(-1)) const {
        size_t size = 16;
        while (size < count * 2)
            size *= 2;
        slots_.assign(size, Slot{});
        const size_t indexed = std::min(placed, entries_.size());
        for (size_t k = 0; k < indexed; ++k)
            place(entries_[k].hash, static_cast<uint32_t>(k));
    }

    mutable std::vector<Entry> entries_;
    mutable std::vector<Slot> slots_;
    mutable std::string keyBytes_;
    mutable size_t deadKeyBytes_ = 0;
    // The last unplaced_ entries are not in the index yet.
    mutable size_t unplaced_ = 0;
    uint64_t generation_ = nextGeneration();
};

}  // namespace fw
