// The records of a name/value text (see name_value_text.h) read where they
// stand: each record's end (its CR, or the text's end) and its first blank,
// which splits key from value.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "store/name_value_text.h"

namespace Store {

// Where the record that starts at begin ends and splits.
struct RecordBounds {
    // The record's first blank, or npos when it has none.
    size_t blank;
    // Its CR, or text.size() for a last record without one.
    size_t end;
};

inline RecordBounds scanRecord(std::string_view text, size_t begin) {
    size_t end = text.find('\r', begin);
    if (end == std::string_view::npos) end = text.size();
    return {text.substr(0, end).find(' ', begin), end};
}

// The record that starts at begin and ends at bounds.end, split at its first
// blank as splitRecordView splits it: none without a blank or with an empty
// key.
inline std::optional<NameValueView> recordAt(std::string_view text, size_t begin,
                                             const RecordBounds& bounds) {
    if (bounds.blank == std::string_view::npos || bounds.blank == begin) return std::nullopt;
    return NameValueView{text.substr(begin, bounds.blank - begin),
                         text.substr(bounds.blank + 1, bounds.end - bounds.blank - 1)};
}

}  // namespace Store
