// Records of separated values as RFC 4180 writes them: a field in double
// quotes may hold the separator, TABs and line breaks, and "" inside it is
// one quote. Plain code over a decoded text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Util {

struct CsvRecord {
    // The fields in order; an empty line has none. A line break inside a
    // quoted field is kept as one LF.
    std::vector<std::string> fields;
    // The line of the text the record starts on, from 1.
    int64_t line = 0;
    // The last field stood in quotes (so it is no empty field after a final
    // separator).
    bool lastFieldQuoted = false;
};

// Every record of text, each ending at a CR, LF or CR LF outside quotes. A
// quote inside an unquoted field, and text after a closing quote, are kept
// as written; a quote left open runs to the end of the text.
std::vector<CsvRecord> splitCsvRecords(std::string_view text, char separator);

}  // namespace Util
