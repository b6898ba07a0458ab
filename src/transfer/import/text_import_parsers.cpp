#include "transfer/import/text_import_parsers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "framework/text.h"
#include "framework/text_file_reader.h"
#include "util/csv_records.h"
#include "util/import_texts.h"
#include "util/text_utils.h"

namespace Transfer {
namespace {

// One line or record of a file: its fields and where it starts.
struct Row {
    std::vector<std::string> fields;
    int64_t line = 0;
};

std::vector<std::string> tabFields(std::string_view line) {
    if (line.empty()) return {};
    return fw::splitFields(line, "\t");
}

std::vector<Row> tabRows(std::string_view text, size_t skipLines = 0) {
    const std::vector<std::string_view> lines = fw::splitLines(text);
    std::vector<Row> rows;
    rows.reserve(lines.size());
    for (size_t i = skipLines; i < lines.size(); ++i)
        rows.push_back({tabFields(lines[i]), static_cast<int64_t>(i + 1)});
    return rows;
}

// The rows from first on that hold anything: lines the reading never took.
void countUnread(const std::vector<Row>& rows, size_t first, LinesNotImported& lines) {
    for (size_t i = first; i < rows.size(); ++i)
        if (!rows[i].fields.empty()) lines.add(rows[i].line);
}

int32_t toInt32(double value) {
    value = std::trunc(value);
    if (std::isnan(value)) return 0;
    return static_cast<int32_t>(std::clamp<double>(value, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

const std::string& field(const std::vector<std::string>& fields, size_t number) {
    static const std::string none;
    return number >= 1 && number <= fields.size() ? fields[number - 1] : none;
}

std::string orText(const std::string& value, const char* fallback) {
    return value.empty() ? std::string(fallback) : value;
}

// The loop the tab texts share: accepted counts become records, others are
// malformed; stopAlways ends the reading at the first malformed line, else
// only while fewer than three records were accepted.
template <class Accept, class Build>
ParsedTextImport readRows(const std::vector<Row>& rows, Accept accepts, bool stopAlways,
                          Build build) {
    ParsedTextImport parsed;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const auto count = static_cast<int64_t>(row.fields.size());
        parsed.lastFieldCount = count;
        if (accepts(count)) {
            ++parsed.recordsChecked;
            ImportRecord record = build(row.fields);
            record.line = row.line;
            parsed.records.push_back(std::move(record));
        } else if (count > 0) {
            parsed.malformed = true;
            parsed.notImported.add(row.line);
            if (stopAlways || parsed.recordsChecked < 3) {
                countUnread(rows, i + 1, parsed.notImported);
                break;
            }
        }
    }
    return parsed;
}

// PasswordWallet's line break in notes: character 194 as the program's own
// export writes it, or the Mac Roman byte 194 ("¬") as read from a Mac file.
std::string passwordWalletNotes(const std::string& notes) {
    std::string out = fw::replaceAllExact(notes, fw::chr(194), "\t");
    out = fw::replaceAllExact(out, fw::chr(0xAC), "\t");
    return fw::left(out, 5000);
}

// A field's line breaks and TABs (a quoted CSV field keeps them) as one
// blank each, where the store holds one line.
std::string oneLine(const std::string& value) {
    if (value.find_first_of("\t\n") == std::string::npos) return value;
    std::string out = value;
    std::replace(out.begin(), out.end(), '\t', ' ');
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
}

// The defaults the custom and titled texts share, over a record filled from
// its columns.
void customDefaults(ImportRecord& r, const std::string& importTime) {
    r.username = orText(r.username, "NoUsername");
    r.password = orText(r.password, "NoPassword");
    if (r.category.empty()) r.category = "Unsorted";
    const size_t slash = r.type.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == r.type.size())
        r.type = "Username/Password";
    r.lastUseTime = importTime;
}

// Rows of a custom or titled text. With ";" and ",", RFC 4180 records;
// with "|" and TAB, lines split plainly ("|" taken as TAB), after
// stripQuotes dropped a leading and a trailing quote.
std::vector<Row> separatedRows(std::string_view text, Separator separator, bool stripQuotes,
                               bool dropFinalSemicolon) {
    std::vector<Row> rows;
    if (separator == Separator::Semicolon || separator == Separator::Comma) {
        const char sep = separator == Separator::Semicolon ? ';' : ',';
        for (Util::CsvRecord& record : Util::splitCsvRecords(text, sep)) {
            if (dropFinalSemicolon && record.fields.size() >= 2 && !record.lastFieldQuoted &&
                record.fields.back().empty())
                record.fields.pop_back();
            rows.push_back({std::move(record.fields), record.line});
        }
        return rows;
    }
    const std::vector<std::string_view> lines = fw::splitLines(text);
    rows.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line(lines[i]);
        if (stripQuotes) {
            if (!line.empty() && line.front() == '"') line.erase(0, 1);
            if (!line.empty() && line.back() == '"') line.pop_back();
        }
        if (separator == Separator::Bar) line = fw::replaceAllExact(line, "|", "\t");
        rows.push_back({tabFields(line), static_cast<int64_t>(i + 1)});
    }
    return rows;
}

void appendNotes(std::string& notes, const std::string& more) {
    if (notes.empty()) {
        notes = more;
    } else {
        notes += '\t';
        notes += more;
    }
}

}  // namespace

std::string linesNotImportedText(const LinesNotImported& lines) {
    if (lines.count <= 0) return "";
    return "Lines not imported: " + std::to_string(lines.count) + ", the first is line " +
           std::to_string(lines.firstLine) + ".";
}

ParsedTextImport parseCXTabText(std::string_view text, const std::string& importTime) {
    const std::vector<std::string_view> lines = fw::splitLines(text);
    const std::string_view first = lines.empty() ? std::string_view() : lines[0];
    const std::string_view second = lines.size() < 2 ? std::string_view() : lines[1];
    if (!fw::equalsCI(fw::left(first, 7), "CX data") || !second.empty()) {
        ParsedTextImport refused;
        refused.refusal = "The file is not a Custodex service data file.";
        return refused;
    }
    ParsedTextImport parsed = readRows(
        tabRows(text, 2), [](int64_t n) { return n == 8 || n == 11; }, false,
        [&](const std::vector<std::string>& f) {
            ImportRecord r;
            r.category = f[0];
            r.name = fw::left(f[1], 60);
            // The loader drops a service without a user name or password.
            r.username = orText(f[2], "NoUsername");
            r.password = orText(f[3], "NoPassword");
            r.type = Module1::validateFieldLabels(f[4]);
            r.webAddress = f[5];
            r.updateTime = f[6].empty() ? importTime : Module1::numericTimeOrNow(f[6]);
            r.notes = fw::left(fw::replaceAllExact(f[7], ">", "\t"), 5000);
            if (f.size() == 11) {
                r.subCategory = f[8];
                r.useCount = toInt32(fw::val(f[9]));
                r.lastUseTime = f[10].empty() || Module1::isAllDigits(f[10]) ? f[10] : "";
            }
            return r;
        });
    parsed.expectedCount = 8;
    return parsed;
}

ParsedTextImport parsePasswordWalletText(std::string_view text, const std::string& importTime) {
    ParsedTextImport parsed = readRows(
        tabRows(text), [](int64_t n) { return n == 6; }, true,
        [&](const std::vector<std::string>& f) {
            ImportRecord r;
            r.name = fw::left(f[0], 60);
            r.webAddress = fw::left(f[1], 500);
            r.username = orText(fw::left(f[2], 100), "Username");
            r.password = orText(fw::left(f[3], 1000), "Password");
            r.notes = passwordWalletNotes(f[4]);
            r.category = f[5];
            r.type = "Username/Password";
            r.updateTime = importTime;
            r.lastUseTime = importTime;
            return r;
        });
    parsed.expectedCount = 6;
    return parsed;
}

ParsedTextImport parseWebConfidentialText(std::string_view text,
                                          const std::string& importTime) {
    ParsedTextImport parsed = readRows(
        tabRows(text), [](int64_t n) { return n == 5 || n == 6; }, true,
        [&](const std::vector<std::string>& f) {
            ImportRecord r;
            r.name = fw::left(f[1], 60);
            r.webAddress = fw::left(f[2], 500);
            r.username = orText(fw::left(f[3], 100), "Username");
            r.password = orText(fw::left(f[4], 1000), "Password");
            r.notes = fw::left(field(f, 6), 5000);
            r.category = "Unsorted";
            r.type = "Username/Password";
            r.updateTime = importTime;
            r.lastUseTime = importTime;
            return r;
        });
    parsed.expectedCount = 6;
    return parsed;
}

Separator separatorNamed(const std::string& popupText) {
    if (popupText == ",") return Separator::Comma;
    if (popupText == "<tab>") return Separator::Tab;
    if (popupText == "|") return Separator::Bar;
    return Separator::Semicolon;
}

std::string customNotes(const std::string& fieldText) {
    std::string notes = fw::left(fieldText, 5000);
    notes = fw::replaceAllExact(notes, "\r\n", "\t");
    notes = fw::replaceAllExact(notes, "\r", "\t");
    notes = fw::replaceAllExact(notes, "\n", "\t");
    notes = fw::replaceAllExact(notes, "<#13>", "\r");
    notes = fw::replaceAllExact(notes, "<#10>", "\n");
    notes = fw::replaceAllExact(notes, "\r\n", "\t");
    notes = fw::replaceAllExact(notes, "\r", "\t");
    notes = fw::replaceAllExact(notes, "\n", "\t");
    return fw::replaceAllExact(notes, ">", "");
}

ParsedTextImport parseCustomText(std::string_view text, const CustomTextLayout& layout,
                                 const std::string& importTime) {
    const auto expected = static_cast<int64_t>(layout.columns.size());
    std::vector<Row> rows = separatedRows(text, layout.separator, false,
                                          layout.separator == Separator::Semicolon);
    if (layout.passwordDepot) {
        for (Row& row : rows)
            if (static_cast<int64_t>(row.fields.size()) == expected - 1 && !row.fields.empty())
                row.fields.emplace_back();
    }
    ParsedTextImport parsed = readRows(
        rows, [&](int64_t n) { return n == expected; }, true,
        [&](const std::vector<std::string>& f) {
            ImportRecord r;
            for (size_t k = 0; k < layout.columns.size(); ++k) {
                const std::string& column = layout.columns[k];
                const std::string& value = f[k];
                if (column == "Name") {
                    r.name = fw::left(oneLine(value), 60);
                } else if (column == "Category") {
                    r.category = oneLine(value);
                } else if (column == "Username") {
                    r.username = oneLine(value);
                } else if (column == "Password") {
                    r.password = oneLine(value);
                } else if (column == "Type") {
                    r.type = Module1::validateFieldLabels(oneLine(value));
                } else if (column == "Web Address") {
                    r.webAddress = oneLine(value);
                } else if (column == "Last Modified") {
                    r.updateTime = oneLine(value);
                } else if (column == "Notes") {
                    r.notes = customNotes(value);
                } else if (column == "Add To Notes") {
                    appendNotes(r.notes, customNotes(value));
                }
            }
            customDefaults(r, importTime);
            // Only a positive whole number is a time: "-5" would make the
            // service a tombstone.
            if (!(Module1::isAllDigits(r.updateTime) && fw::val(r.updateTime) > 0))
                r.updateTime = importTime;
            return r;
        });
    parsed.expectedCount = expected;
    return parsed;
}

ParsedTextImport parseTitledCustomText(std::string_view text, Separator separator,
                                       const std::string& importTime) {
    ParsedTextImport outcome;
    const std::vector<Row> rows = separatedRows(text, separator, true, false);
    if (rows.empty()) return outcome;

    static const char* const kTitles[] = {"Name",       "Category",   "Username", "Password",
                                          "Type",       "WebAddress", "AddToNotes", "Ignore"};
    std::vector<std::string> titles;
    std::set<std::string> seen;
    bool invalid = false;
    bool repeated = false;
    for (const std::string& title : rows[0].fields) {
        const auto known = std::find_if(std::begin(kTitles), std::end(kTitles),
                                        [&](const char* t) { return fw::equalsCI(t, title); });
        if (known == std::end(kTitles)) {
            invalid = true;
            continue;
        }
        const std::string word = *known;
        if (word != "AddToNotes" && word != "Ignore" && !seen.insert(word).second) {
            repeated = true;
            continue;
        }
        titles.push_back(word);
    }
    const std::string head = "Error in import data file." + fw::CR + fw::CR;
    if (invalid) {
        outcome.refusal =
            head +
            "An invalid title was used - only 'Name', 'Username', 'Password', 'WebAddress', "
            "'Category', 'AddToNotes' and 'Ignore' are valid.";
        return outcome;
    }
    if (repeated) {
        outcome.refusal =
            head + "Only the 'AddToNotes' and 'Ignore' column titles can be used more than once.";
        return outcome;
    }

    const std::vector<Row> records(rows.begin() + 1, rows.end());
    const auto expected = static_cast<int64_t>(titles.size());
    outcome = readRows(
        records, [&](int64_t n) { return n == expected; }, true,
        [&](const std::vector<std::string>& f) {
            ImportRecord r;
            for (size_t k = 0; k < titles.size(); ++k) {
                const std::string& title = titles[k];
                const std::string& value = f[k];
                if (title == "Name") {
                    r.name = fw::left(oneLine(value), 60);
                } else if (title == "Category") {
                    r.category = oneLine(value);
                } else if (title == "Username") {
                    r.username = oneLine(value);
                } else if (title == "Password") {
                    r.password = oneLine(value);
                } else if (title == "Type") {
                    r.type = Module1::validateFieldLabels(oneLine(value));
                } else if (title == "WebAddress") {
                    r.webAddress = oneLine(value);
                } else if (title == "AddToNotes") {
                    appendNotes(r.notes, customNotes(value));
                }
            }
            customDefaults(r, importTime);
            r.updateTime = importTime;
            return r;
        });
    outcome.expectedCount = expected;
    return outcome;
}

}  // namespace Transfer
