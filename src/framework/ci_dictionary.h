// A dictionary whose text keys compare without regard to letter case, as the
// framework's dictionaries did. The first spelling of a key is kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/text.h"

namespace fw {

template <class Value>
class CIDictionary {
public:
    bool hasKey(std::string_view key) const { return entries_.count(foldCase(key)) != 0; }

    // The value under key, or nullptr.
    const Value* find(std::string_view key) const {
        auto it = entries_.find(foldCase(key));
        return it == entries_.end() ? nullptr : &it->second.second;
    }

    Value value(std::string_view key, const Value& fallback = Value()) const {
        const Value* v = find(key);
        return v ? *v : fallback;
    }

    void set(std::string_view key, Value value) {
        auto [it, inserted] = entries_.try_emplace(foldCase(key), std::string(key), Value());
        it->second.second = std::move(value);
    }

    bool remove(std::string_view key) { return entries_.erase(foldCase(key)) != 0; }
    void clear() { entries_.clear(); }
    size_t count() const { return entries_.size(); }

    // The keys as first spelt, in no particular order.
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        out.reserve(entries_.size());
        for (const auto& [folded, entry] : entries_) out.push_back(entry.first);
        return out;
    }

private:
    std::unordered_map<std::string, std::pair<std::string, Value>> entries_;
};

using TextDictionary = CIDictionary<std::string>;

}  // namespace fw
