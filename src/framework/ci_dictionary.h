// A dictionary whose text keys compare without regard to letter case, as the
// framework's dictionaries did. The first spelling of a key is kept.
//
// The preferences dictionary holds a record per service field, so a store of
// tens of thousands of services passes through here on every open: entries sit
// in one flat array (the key as first spelt, the value, the key's hash) behind
// an open-addressed index, and plain ASCII keys are hashed and compared
// without building their folded form.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/text.h"

namespace fw {

namespace ci_detail {

constexpr uint64_t kHighBits = 0x8080808080808080ull;

inline uint64_t loadWord(const char* p, size_t n) {
    uint64_t w = 0;
    std::memcpy(&w, p, n);
    return w;
}

// The bytes of w with A-Z lowered; bytes from 0x80 stay as they are.
inline uint64_t lowerWord(uint64_t w) {
    const uint64_t low7 = w & ~kHighBits;
    const uint64_t atLeastA = low7 + 0x3f3f3f3f3f3f3f3full;
    const uint64_t aboveZ = low7 + 0x2525252525252525ull;
    const uint64_t upper = atLeastA & ~aboveZ & ~w & kHighBits;
    return w | (upper >> 2);
}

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

// foldCase(a) == foldCase(b). The ASCII start is compared here; from the
// first other byte on (a character boundary in both) equalsCI folds the rest.
inline bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return equalsCI(a, b);
    for (size_t i = 0; i < a.size(); ++i) {
        if (static_cast<unsigned char>(a[i] | b[i]) >= 0x80)
            return equalsCI(a.substr(i), b.substr(i));
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
}

}  // namespace ci_detail

template <class Value>
class CIDictionary {
public:
    CIDictionary() = default;
    CIDictionary(const CIDictionary& other) : entries_(other.entries_), slots_(other.slots_) {}
    CIDictionary(CIDictionary&& other) noexcept
        : entries_(std::move(other.entries_)), slots_(std::move(other.slots_)) {
        other.changed();
    }
    CIDictionary& operator=(const CIDictionary& other) {
        entries_ = other.entries_;
        slots_ = other.slots_;
        changed();
        return *this;
    }
    CIDictionary& operator=(CIDictionary&& other) noexcept {
        entries_ = std::move(other.entries_);
        slots_ = std::move(other.slots_);
        changed();
        other.changed();
        return *this;
    }

    // A number that is new after every change of the dictionary (set,
    // remove, clear, reserve, assignment), never shared with another one: a
    // caller that keeps pointers from find() or forEachEntry() across other
    // code learns whether they still hold.
    uint64_t generation() const { return generation_; }

    // A key whose hash is worked out ahead of its lookup. A large table's
    // index does not stay in the cache, so a load that knows its next keys
    // prepares them and prefetches their positions while it handles the
    // current one. The text must outlive the prepared key; the hash does not
    // depend on the table, so it stays valid across changes.
    struct PreparedKey {
        std::string_view text;
        uint64_t hash = 0;
    };
    static PreparedKey prepare(std::string_view key) { return {key, ci_detail::hashKey(key)}; }

    // A hint that key is looked up or set soon; changes nothing.
    void prefetch(const PreparedKey& key) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[key.hash & mask()]);
    }

    bool hasKey(std::string_view key) const {
        return locate(key, ci_detail::hashKey(key)) != kNone;
    }

    // The value under key, or nullptr; valid until the next set, remove or
    // clear.
    const Value* find(std::string_view key) const { return find(prepare(key)); }
    const Value* find(const PreparedKey& key) const {
        const size_t slot = locate(key.text, key.hash);
        return slot == kNone ? nullptr : &entries_[slots_[slot].index].value;
    }

    Value value(std::string_view key, const Value& fallback = Value()) const {
        const Value* v = find(key);
        return v ? *v : fallback;
    }

    void set(std::string_view key, Value value) { set(prepare(key), std::move(value)); }
    void set(const PreparedKey& key, Value value) {
        changed();
        const size_t slot = locate(key.text, key.hash);
        if (slot != kNone) {
            entries_[slots_[slot].index].value = std::move(value);
            return;
        }
        if ((entries_.size() + 1) * 2 > slots_.size()) grow(entries_.size() + 1);
        entries_.push_back(Entry{std::string(key.text), std::move(value), key.hash});
        place(key.hash, static_cast<uint32_t>(entries_.size() - 1));
    }

    bool remove(std::string_view key) {
        const size_t slot = locate(key, ci_detail::hashKey(key));
        if (slot == kNone) return false;
        changed();
        const uint32_t index = slots_[slot].index;
        vacate(slot);
        // The last entry fills the gap, so that the array stays dense.
        const auto last = static_cast<uint32_t>(entries_.size() - 1);
        if (index != last) {
            slots_[slotOfIndex(entries_[last].hash, last)].index = index;
            entries_[index] = std::move(entries_[last]);
        }
        entries_.pop_back();
        return true;
    }

    void clear() {
        changed();
        entries_.clear();
        std::fill(slots_.begin(), slots_.end(), Slot{});
    }
    size_t count() const { return entries_.size(); }

    // Room for count keys without rehashing, for a load whose size is known.
    void reserve(size_t count) {
        changed();
        entries_.reserve(count);
        if (count * 2 > slots_.size()) grow(count);
    }

    // The keys as first spelt, in no particular order.
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        out.reserve(entries_.size());
        for (const Entry& entry : entries_)
            out.push_back(entry.key);
        return out;
    }

    // Calls visit(key) for every key as first spelt, without copying them;
    // the dictionary must not change meanwhile.
    template <class Visit>
    void forEachKey(Visit&& visit) const {
        for (const Entry& entry : entries_)
            visit(std::string_view(entry.key));
    }

    // Calls visit(key, value) for every entry in the order the keys were
    // first set (a removal moves the last entry into the gap); the
    // dictionary must not change meanwhile.
    template <class Visit>
    void forEachEntry(Visit&& visit) const {
        for (const Entry& entry : entries_)
            visit(std::string_view(entry.key), entry.value);
    }

private:
    static uint64_t nextGeneration() {
        static std::atomic<uint64_t> counter{0};
        return ++counter;
    }
    void changed() { generation_ = nextGeneration(); }

    static constexpr size_t kNone = static_cast<size_t>(-1);
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;

    struct Entry {
        std::string key;
        Value value;
        uint64_t hash;
    };
    // An index position: the entry it leads to and the high half of the
    // entry's hash, so that most mismatches are told without reading it.
    struct Slot {
        uint32_t index = kEmpty;
        uint32_t tag = 0;
    };

    static uint32_t tagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }
    size_t mask() const { return slots_.size() - 1; }

    size_t locate(std::string_view key, uint64_t hash) const {
        if (entries_.empty()) return kNone;
        const uint32_t tag = tagOf(hash);
        for (size_t i = hash & mask();; i = (i + 1) & mask()) {
            const Slot& slot = slots_[i];
            if (slot.index == kEmpty) return kNone;
            if (slot.tag == tag) {
                const Entry& entry = entries_[slot.index];
                if (entry.hash == hash && ci_detail::sameKey(entry.key, key)) return i;
            }
        }
    }

    size_t slotOfIndex(uint64_t hash, uint32_t index) const {
        size_t i = hash & mask();
        while (slots_[i].index != index)
            i = (i + 1) & mask();
        return i;
    }

    void place(uint64_t hash, uint32_t index) {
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
    void grow(size_t count) {
        size_t size = 16;
        while (size < count * 2)
            size *= 2;
        slots_.assign(size, Slot{});
        for (size_t k = 0; k < entries_.size(); ++k)
            place(entries_[k].hash, static_cast<uint32_t>(k));
    }

    std::vector<Entry> entries_;
    std::vector<Slot> slots_;
    uint64_t generation_ = nextGeneration();
};

using TextDictionary = CIDictionary<std::string>;

}  // namespace fw
