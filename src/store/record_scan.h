// The records of a name/value text (see name_value_text.h) found in one scan:
// each record's end (its CR, or the text's end) and its first blank, which
// splits key from value. A load reads a hundred thousand records of some
// forty bytes; a search for the CR and then another for the blank cost two
// calls per record, each with the setup of a search built for long texts,
// where one pass sixteen bytes at a time finds both.
#pragma once

#include <bit>
#include <cstddef>
#include <optional>
#include <string_view>

#include "store/name_value_text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Store {

// Where the record that starts at begin ends and splits.
struct RecordBounds {
    // The record's first blank, or npos when it has none.
    size_t blank;
    // Its CR, or text.size() for a last record without one.
    size_t end;
};

inline RecordBounds scanRecord(std::string_view text, size_t begin) {
    constexpr size_t npos = std::string_view::npos;
    size_t blank = npos;
    size_t i = begin;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i space = _mm_set1_epi8(' ');
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, cr)));
        if (blank == npos) {
            auto blanks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, space)));
            // Only blanks before the record's CR count.
            if (crs != 0) blanks &= (crs & (0u - crs)) - 1;
            if (blanks != 0) blank = i + static_cast<size_t>(std::countr_zero(blanks));
        }
        if (crs != 0) return {blank, i + static_cast<size_t>(std::countr_zero(crs))};
    }
#endif
    // The last bytes, fewer than sixteen (or every byte without SSE2).
    for (; i < text.size(); ++i) {
        if (text[i] == '\r') return {blank, i};
        if (text[i] == ' ' && blank == npos) blank = i;
    }
    return {blank, text.size()};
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
