/*
 * Splits separated text into records in one pass, with a single index and line counter that move
 * forward together. Quoted fields may hold separators, doubled quotes and line ends, so a record
 * can span several lines. Malformed quoting is never rejected; what was read is kept. Empty text
 * gives no records, and a final line end adds none.
 */
#include "util/csv_records.h"

namespace Util {

std::vector<CsvRecord> splitCsvRecords(std::string_view text, char separator) {
    std::vector<CsvRecord> records;
    const size_t n = text.size();
    size_t i = 0;
    int64_t line = 1;
    const auto atLineEnd = [&](size_t at) { return text[at] == '\r' || text[at] == '\n'; };
    // Past one line end at i; counts it.
    const auto skipLineEnd = [&] {
        // CR LF counts as one line end, a lone CR or LF as one each.
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        ++i;
        ++line;
    };
    while (i < n) {
        CsvRecord record;
        record.line = line;
        if (atLineEnd(i)) {  // an empty line
            skipLineEnd();
            records.push_back(std::move(record));
            continue;
        }
        for (;;) {
            std::string field;
            bool quoted = false;
            // A quote opens a quoted field only as its first character; in ab"c it is plain text.
            if (i < n && text[i] == '"') {
                quoted = true;
                ++i;
                // Without a closing quote the field runs to the end of the text.
                while (i < n) {
                    const char c = text[i];
                    if (c == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (c == '\r' || c == '\n') {
                        skipLineEnd();
                        field += '\n';
                        continue;
                    }
                    field += c;
                    ++i;
                }
            }
            // Text after a closing quote joins the field: "ab"cd gives abcd, still marked as
            // quoted.
            while (i < n && text[i] != separator && !atLineEnd(i))
                field += text[i++];
            record.fields.push_back(std::move(field));
            record.lastFieldQuoted = quoted;
            if (i < n && text[i] == separator) {
                ++i;
                if (i >= n || atLineEnd(i)) {  // an empty last field
                    record.fields.emplace_back();
                    record.lastFieldQuoted = false;
                    break;
                }
                continue;
            }
            break;
        }
        if (i < n) skipLineEnd();
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace Util
