// A case-blind dictionary of texts (CIDictionary's keys) whose values are
// views into texts the dictionary owns, read out as views and copied only by
// the reader that keeps them.
//
// The preferences dictionary takes in whole data files of tens of thousands
// of records and keeps them while the program runs: a load hands its text to
// the dictionary once (take) and sets each record's value as a view into it,
// so a value costs no allocation of its own and the next load frees one text
// rather than a string per record. A value set by itself is copied into a
// shared block. Storage no value shows any more is given back once it is
// more than half of what is held (a set, a removal or the next load's take
// finds that out); that moves the values, which is why views from find() and
// forEachEntry() hold only until the next change (but for setAt and
// setDeferred, which give nothing back).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/ci_dictionary.h"

namespace fw {

class TextDictionary {
public:
    using PreparedKey = CIDictionary<std::string_view>::PreparedKey;
    static PreparedKey prepare(std::string_view key) {
        return CIDictionary<std::string_view>::prepare(key);
    }

    TextDictionary() = default;
    // A copy holds its values in storage of its own.
    TextDictionary(const TextDictionary& other) : entries_(other.entries_) { rehome(); }
    // A move takes the storage along (its bytes stay where they are) and
    // leaves the other dictionary empty.
    TextDictionary(TextDictionary&& other) noexcept { takeFrom(other); }
    TextDictionary& operator=(const TextDictionary& other) {
        if (this != &other) {
            entries_ = other.entries_;
            texts_.clear();
            rehome();
        }
        return *this;
    }
    TextDictionary& operator=(TextDictionary&& other) noexcept {
        if (this != &other) takeFrom(other);
        return *this;
    }

    // See CIDictionary::generation.
    uint64_t generation() const { return entries_.generation(); }

    void prefetch(const PreparedKey& key) const { entries_.prefetch(key); }
    bool hasKey(std::string_view key) const { return entries_.hasKey(key); }

    // The value under key, or nullptr; it and the bytes it shows are valid
    // until the next set, remove, clear, take or assignment.
    const std::string_view* find(std::string_view key) const { return entries_.find(key); }
    const std::string_view* find(const PreparedKey& key) const { return entries_.find(key); }

    std::string value(std::string_view key, std::string_view fallback = {}) const {
        const std::string_view* v = find(key);
        return std::string(v ? *v : fallback);
    }

    // value may show bytes of this dictionary: they are copied before any
    // storage is given back.
    void set(std::string_view key, std::string_view value) { set(prepare(key), value); }
    void set(const PreparedKey& key, std::string_view value) {
        const std::string_view copy = copyIn(value);
        if (const std::string_view* old = entries_.find(key)) usedBytes_ -= old->size();
        usedBytes_ += copy.size();
        entries_.set(key, copy);
        reclaimIfWasteful();
    }

    // Keeps text for the values of a load, returning its bytes: a view into
    // them given to setDeferred becomes the value itself, with no copy. The
    // returned view is for the load's setDeferred calls only: the next set,
    // remove, take, clear or assignment may move the values elsewhere.
    std::string_view take(std::string text) {
        auto owned = std::make_shared<std::string>(std::move(text));
        const std::string_view bytes(*owned);
        return take(std::move(owned), bytes);
    }
    // take() of bytes that owner keeps and others may hold as well, such as
    // a reader still writing the bytes after those it has given out: the
    // bytes a value shows must never change.
    std::string_view take(std::shared_ptr<const void> owner, std::string_view bytes) {
        // Values that an earlier load's deferred sets replaced are found out
        // here, by one count; the storage given back is never that of a load
        // still under way, as each load takes its text before it sets.
        if (uncounted_) countUsed();
        reclaimIfWasteful();
        heldBytes_ += bytes.size();
        texts_.push_back(std::move(owner));
        taken_ = bytes;
        return bytes;
    }

    // CIDictionary::setDeferred, with its answer; a value outside the text
    // last taken is copied.
    size_t setDeferred(const PreparedKey& key, std::string_view value) {
        const bool inTaken = value.data() >= taken_.data() &&
                             value.data() + value.size() <= taken_.data() + taken_.size();
        return setDeferredShared(key, inTaken ? value : copyIn(value));
    }

    // Keeps the storage other's values show alive for as long as this
    // dictionary may show it too, so that values of other's go in by
    // setDeferredShared with no copy: a merge appends thousands of one
    // store's values to the other. The storage shared is not counted as
    // held here (it is other's), so it never prompts a give-back; this
    // dictionary lets go of it at its own give-back, clear or assignment.
    void shareStorageOf(const TextDictionary& other) {
        if (&other == this) return;
        for (const std::shared_ptr<const void>& text : other.texts_)
            if (std::find(texts_.begin(), texts_.end(), text) == texts_.end())
                texts_.push_back(text);
    }
    // setDeferred of a value that shows storage of this dictionary's own or
    // of one whose storage it shares (shareStorageOf), without a copy: the
    // bytes never change while any dictionary shows them.
    size_t setDeferredShared(const PreparedKey& key, std::string_view value) {
        const size_t position = entries_.setDeferred(key, value);
        // Until the next count, as though the key were new.
        usedBytes_ += value.size();
        uncounted_ = true;
        return position;
    }

    // CIDictionary::setAt, value copied. Like setDeferred, it gives no
    // storage back (the next set, removal or take finds out what is unused),
    // so views of values stay valid across both and the placing of deferred
    // sets: a merge that read a store once keeps its views while it writes.
    void setAt(size_t position, std::string_view value) { setAtShared(position, copyIn(value)); }
    // setAt of a value as setDeferredShared takes it, without a copy.
    void setAtShared(size_t position, std::string_view value) {
        usedBytes_ -= entries_.valueAt(position).size();
        usedBytes_ += value.size();
        entries_.setAt(position, value);
    }
    const std::string_view& valueAt(size_t position) const { return entries_.valueAt(position); }

    bool remove(std::string_view key) {
        const std::string_view* old = entries_.find(key);
        if (!old) return false;
        usedBytes_ -= old->size();
        entries_.remove(key);
        reclaimIfWasteful();
        return true;
    }

    void clear() {
        entries_.clear();
        texts_.clear();
        block_ = nullptr;
        taken_ = {};
        heldBytes_ = 0;
        usedBytes_ = 0;
        uncounted_ = false;
    }
    size_t count() const { return entries_.count(); }
    void reserve(size_t count) { entries_.reserve(count); }
    void reserveKeyBytes(size_t bytes) { entries_.reserveKeyBytes(bytes); }

    std::vector<std::string> keys() const { return entries_.keys(); }
    template <class Visit>
    void forEachKey(Visit&& visit) const {
        entries_.forEachKey(std::forward<Visit>(visit));
    }
    // Calls visit(key, value) with both as views, as CIDictionary does.
    template <class Visit>
    void forEachEntry(Visit&& visit) const {
        entries_.forEachEntry(std::forward<Visit>(visit));
    }

    // See CIDictionary::forEachPositioned.
    template <class Visit>
    void forEachPositioned(Visit&& visit) const {
        entries_.forEachPositioned(std::forward<Visit>(visit));
    }

    // The bytes held for values, shown by one or not (for tests of the
    // give-back).
    size_t heldBytes() const { return heldBytes_; }

private:
    static constexpr size_t kBlockSize = 16 * 1024;
    // Below this much held, nothing is worth giving back.
    static constexpr size_t kSlack = 64 * 1024;

    void takeFrom(TextDictionary& other) noexcept {
        entries_ = std::move(other.entries_);
        texts_ = std::move(other.texts_);
        other.texts_.clear();
        block_ = std::exchange(other.block_, nullptr);
        taken_ = std::exchange(other.taken_, std::string_view());
        heldBytes_ = std::exchange(other.heldBytes_, 0);
        usedBytes_ = std::exchange(other.usedBytes_, 0);
        uncounted_ = std::exchange(other.uncounted_, false);
    }

    // A copy of value in the current block, or in a block of its own when it
    // is large; blocks never move, so views into them stay valid.
    std::string_view copyIn(std::string_view value) {
        if (value.empty()) return {};
        if (value.size() > kBlockSize / 4) {
            auto owned = std::make_unique<std::string>(value);
            const std::string_view bytes(*owned);
            heldBytes_ += bytes.size();
            texts_.push_back(std::move(owned));
            return bytes;
        }
        if (!block_ || block_->capacity() - block_->size() < value.size()) {
            auto owned = std::make_unique<std::string>();
            owned->reserve(kBlockSize);
            block_ = owned.get();
            texts_.push_back(std::move(owned));
        }
        const size_t at = block_->size();
        // Within the reserved capacity: the block's bytes do not move.
        block_->append(value);
        heldBytes_ += value.size();
        return std::string_view(block_->data() + at, value.size());
    }

    void countUsed() {
        usedBytes_ = 0;
        entries_.forEachEntry(
            [&](std::string_view, std::string_view value) { usedBytes_ += value.size(); });
        uncounted_ = false;
    }

    void reclaimIfWasteful() {
        if (heldBytes_ > kSlack && usedBytes_ * 2 < heldBytes_) rehome();
    }

    // Copies every value into one new block and drops all other storage.
    void rehome() {
        countUsed();
        auto owned = std::make_unique<std::string>();
        owned->reserve(usedBytes_);
        entries_.forEachValue([&](std::string_view& value) {
            const size_t at = owned->size();
            owned->append(value);
            value = std::string_view(owned->data() + at, value.size());
        });
        texts_.clear();
        heldBytes_ = owned->size();
        block_ = nullptr;
        taken_ = {};
        texts_.push_back(std::move(owned));
    }

    CIDictionary<std::string_view> entries_;
    // Every text and block that values may show, own or shared with
    // another dictionary (shareStorageOf); their bytes never move, and bytes
    // once written never change.
    std::vector<std::shared_ptr<const void>> texts_;
    std::string* block_ = nullptr;
    std::string_view taken_;
    size_t heldBytes_ = 0;
    // What the values show: exact, but for values that deferred sets since
    // the last count replaced (counted as new until then).
    size_t usedBytes_ = 0;
    bool uncounted_ = false;
};

}  // namespace fw
