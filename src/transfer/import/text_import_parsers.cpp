/*
 * Turns a file's text into import records, with one parser per format. A row source splits the
 * text into fields: TabLines hands out views into the text itself, while OwnedRows holds strings
 * of its own for CSV records and for lines that were altered first. readRows walks either source,
 * checks each row's field count and calls the parser's build function for the rows that fit. Each
 * parser then sets expectedCount, which readRows leaves alone. A header that does not fit comes
 * back as a refusal text without records, so callers have to look at that first.
 */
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

// One record of a CSV text: its fields and where it starts.
struct Row {
    std::vector<std::string> fields;
    int64_t line = 0;
};

using Views = std::vector<std::string_view>;

// The lines of a tab text, each split at TAB into views of the text when it
// is read: no copy of a field the record does not keep.
struct TabLines {
    // These are views into the caller's text, which must outlive this object.
    std::vector<std::string_view> lines;
    size_t first = 0;  // lines before it (a header) are not rows

    TabLines(std::string_view text, size_t skip) : lines(fw::splitLines(text)), first(skip) {}
    // The comparison keeps the unsigned subtraction from wrapping: one line with two to skip gives
    // 0 rows.
    size_t count() const { return lines.size() > first ? lines.size() - first : 0; }
    int64_t line(size_t i) const { return static_cast<int64_t>(first + i + 1); }
    // An empty line gives no fields at all, which readRows takes as a blank line. Otherwise there
    // is one field more than there are TABs, so "a", TAB, TAB, "b" gives three, the middle one
    // empty. The caller's vector is cleared and reused from row to row.
    void fields(size_t i, Views& out) const {
        out.clear();
        const std::string_view text = lines[first + i];
        if (text.empty()) return;
        size_t start = 0;
        for (;;) {
            const size_t tab = text.find('\t', start);
            if (tab == std::string_view::npos) {
                out.push_back(text.substr(start));
                return;
            }
            out.push_back(text.substr(start, tab - start));
            start = tab + 1;
        }
    }
};

// Rows that own their fields (CSV records, or lines changed before the
// split).
struct OwnedRows {
    std::vector<Row> rows;

    size_t count() const { return rows.size(); }
    int64_t line(size_t i) const { return rows[i].line; }
    // The views point into rows, which must not change while they are in use.
    void fields(size_t i, Views& out) const {
        out.assign(rows[i].fields.begin(), rows[i].fields.end());
    }
};

std::vector<std::string> tabFields(std::string_view line) {
    // Matches TabLines::fields: an empty line has no fields rather than one empty field.
    if (line.empty()) return {};
    return fw::splitFields(line, "\t");
}

// Converting a double outside the target's range is undefined in C++, so the value is clamped
// first and NaN becomes 0. 2.9 gives 2, and 3000000000 gives 2147483647.
int32_t toInt32(double value) {
    value = std::trunc(value);
    if (std::isnan(value)) return 0;
    return static_cast<int32_t>(std::clamp<double>(value, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

// Fields are numbered from 1 here. A number past the end gives an empty text, which lets a parser
// ask for an optional last field.
std::string_view field(const Views& fields, size_t number) {
    return number >= 1 && number <= fields.size() ? fields[number - 1] : std::string_view();
}

// The first count characters; a text of no more bytes than that is whole.
std::string leftChars(std::string_view text, int64_t count) {
    if (text.size() <= static_cast<size_t>(count)) return std::string(text);
    return fw::left(text, count);
}

// The notes the store takes: 5000 characters. A longer text is cut, which
// the import's summary counts.
constexpr int64_t kNotesLimit = 5000;
bool overNotesLimit(std::string_view text) {
    return text.size() > static_cast<size_t>(kNotesLimit) && fw::len(text) > kNotesLimit;
}

// Also true of an empty text, so a caller for whom empty is a separate case has to test that
// first.
bool digitsOnly(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string orText(std::string_view value, const char* fallback) {
    return value.empty() ? std::string(fallback) : std::string(value);
}

// The loop every text format shares: accepted counts become records, others
// are malformed; stopAlways ends the reading at the first malformed line,
// else only while fewer than three records were accepted. What the reading
// never took, from there on, counts as not imported.
template <class Source, class Accept, class Build>
ParsedTextImport readRows(const Source& source, Accept accepts, bool stopAlways, Build build) {
    ParsedTextImport parsed;
    parsed.records.reserve(source.count());
    Views fields;
    for (size_t i = 0; i < source.count(); ++i) {
        source.fields(i, fields);
        const auto count = static_cast<int64_t>(fields.size());
        // Set for each row taken by this loop. When the reading stops early it stays at the count
        // of the line that stopped it, since the inner loop below does not touch it.
        parsed.lastFieldCount = count;
        // A row without fields normally falls through both branches: a blank line is neither a
        // record nor an error.
        if (accepts(count)) {
            ++parsed.recordsChecked;
            ImportRecord record = build(fields);
            record.line = source.line(i);
            parsed.records.push_back(std::move(record));
        } else if (count > 0) {
            parsed.malformed = true;
            parsed.notImported.add(source.line(i));
            // Without stopAlways, a bad line after two accepted records ends the reading, on the
            // view that the file is probably of another kind; after three it is only noted and the
            // next line is read.
            if (stopAlways || parsed.recordsChecked < 3) {
                // The rest is split only to tell blank lines, which are not counted, from lines
                // that are lost.
                for (size_t k = i + 1; k < source.count(); ++k) {
                    source.fields(k, fields);
                    if (!fields.empty()) parsed.notImported.add(source.line(k));
                }
                break;
            }
        }
    }
    return parsed;
}

// PasswordWallet's line break in notes: character 194 as the program's own
// export writes it, or the Mac Roman byte 194 ("¬") as read from a Mac file.
std::string passwordWalletNotes(std::string_view notes) {
    // Each replacement trades one character for one, so the length test the parser makes on the
    // raw field holds for the result as well.
    std::string out = fw::replaceAllExact(notes, fw::chr(194), "\t");
    out = fw::replaceAllExact(out, fw::chr(0xAC), "\t");
    return fw::left(out, kNotesLimit);
}

// A field's line breaks and TABs (a quoted CSV field keeps them) as one
// blank each, where the store holds one line.
std::string oneLine(std::string_view value) {
    if (value.find_first_of("\t\n") == std::string::npos) return std::string(value);
    std::string out(value);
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
    // A type needs text before its first slash and something after it. "User/Pin" stays, while
    // "User", "/Pin" and "User/" become the default.
    const size_t slash = r.type.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == r.type.size())
        r.type = "Username/Password";
    r.lastUseTime = importTime;
}

// Rows of a custom or titled text. With ";" and ",", RFC 4180 records;
// with "|" and TAB, lines split plainly ("|" taken as TAB), after
// stripQuotes dropped a leading and a trailing quote.
OwnedRows separatedRows(std::string_view text, Separator separator, bool stripQuotes,
                        bool dropFinalSemicolon) {
    OwnedRows owned;
    std::vector<Row>& rows = owned.rows;
    if (separator == Separator::Semicolon || separator == Separator::Comma) {
        const char sep = separator == Separator::Semicolon ? ';' : ',';
        for (Util::CsvRecord& record : Util::splitCsvRecords(text, sep)) {
            // A closing separator is taken as the end of the record, not as one more field: "a;b;"
            // gives two fields. An empty last field written in quotes was meant and stays, and a
            // record with a single field is left alone.
            if (dropFinalSemicolon && record.fields.size() >= 2 && !record.lastFieldQuoted &&
                record.fields.back().empty())
                record.fields.pop_back();
            rows.push_back({std::move(record.fields), record.line});
        }
        return owned;
    }
    const std::vector<std::string_view> lines = fw::splitLines(text);
    rows.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line(lines[i]);
        if (stripQuotes) {
            // Emptiness is tested again for the second quote because a line of one quote is
            // already empty after the first erase.
            if (!line.empty() && line.front() == '"') line.erase(0, 1);
            if (!line.empty() && line.back() == '"') line.pop_back();
        }
        if (separator == Separator::Bar) line = fw::replaceAllExact(line, "|", "\t");
        // Blank lines get a row too, so a row's number stays in step with the line it came from.
        rows.push_back({tabFields(line), static_cast<int64_t>(i + 1)});
    }
    return owned;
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
    // Missing lines are read as empty, so short files need no case of their own.
    const std::string_view first = lines.empty() ? std::string_view() : lines[0];
    const std::string_view second = lines.size() < 2 ? std::string_view() : lines[1];
    // The first line has to begin with "CX data" in any letter case, and the second has to be
    // empty or missing. The title line alone passes and gives no records.
    if (!fw::equalsCI(fw::left(first, 7), "CX data") || !second.empty()) {
        ParsedTextImport refused;
        refused.refusal = "The file is not a Custodex service data file.";
        return refused;
    }
    // The two header lines are skipped. A row has 8 fields, or 11 with the sub category, use count
    // and last use time.
    ParsedTextImport parsed = readRows(
        TabLines(text, 2), [](int64_t n) { return n == 8 || n == 11; }, false,
        [&](const Views& f) {
            ImportRecord r;
            r.category = f[0];
            r.name = leftChars(f[1], 60);
            // The loader drops a service without a user name or password.
            r.username = orText(f[2], "NoUsername");
            r.password = orText(f[3], "NoPassword");
            r.type = f[4] == "Username/Password" ? std::string(f[4])
                                                 : Module1::validateFieldLabels(std::string(f[4]));
            r.webAddress = f[5];
            // Empty comes first because digitsOnly accepts an empty text and would store it as the
            // time. A signed time such as "-500" is not all digits and goes through
            // numericTimeOrNow.
            if (f[6].empty()) {
                r.updateTime = importTime;
            } else if (digitsOnly(f[6])) {
                r.updateTime = f[6];
            } else {
                r.updateTime = Module1::numericTimeOrNow(std::string(f[6]));
            }
            r.notesCut = overNotesLimit(f[7]);
            // A ">" becomes a TAB, one character for one, so the length measured on the raw field
            // still holds. The search first spares notes without one the extra copy.
            r.notes = f[7].find('>') == std::string_view::npos
                          ? leftChars(f[7], kNotesLimit)
                          : leftChars(fw::replaceAllExact(f[7], ">", "\t"), kNotesLimit);
            // With 8 fields these three keep the values a new ImportRecord has. A last use time
            // with anything but digits is passed over in the same way.
            if (f.size() == 11) {
                r.subCategory = f[8];
                r.useCount = toInt32(fw::val(f[9]));
                if (digitsOnly(f[10])) r.lastUseTime = f[10];
            }
            return r;
        });
    // The field-count message names 8, although 11 is accepted as well.
    parsed.expectedCount = 8;
    return parsed;
}

ParsedTextImport parsePasswordWalletText(std::string_view text, const std::string& importTime) {
    ParsedTextImport parsed = readRows(
        TabLines(text, 0), [](int64_t n) { return n == 6; }, true,
        [&](const Views& f) {
            ImportRecord r;
            r.name = fw::left(f[0], 60);
            // The cuts at 500, 100 and 1000 characters equal the limits the apply step refuses at,
            // so an overlong field is shortened here instead of costing the whole record.
            r.webAddress = fw::left(f[1], 500);
            r.username = orText(fw::left(f[2], 100), "Username");
            r.password = orText(fw::left(f[3], 1000), "Password");
            r.notes = passwordWalletNotes(f[4]);
            // Measured on the field as read, since r.notes has already been cut and could no
            // longer show it.
            r.notesCut = overNotesLimit(f[4]);
            r.category = f[5];
            r.type = "Username/Password";
            r.updateTime = importTime;
            r.lastUseTime = importTime;
            return r;
        });
    parsed.expectedCount = 6;
    return parsed;
}

ParsedTextImport parseWebConfidentialText(std::string_view text, const std::string& importTime) {
    ParsedTextImport parsed = readRows(
        TabLines(text, 0), [](int64_t n) { return n == 5 || n == 6; }, true,
        [&](const Views& f) {
            ImportRecord r;
            // The first field is not taken; the name comes from the second.
            r.name = fw::left(f[1], 60);
            r.webAddress = fw::left(f[2], 500);
            r.username = orText(fw::left(f[3], 100), "Username");
            r.password = orText(fw::left(f[4], 1000), "Password");
            // The sixth field holds the notes. A row of five has none, and field then gives an
            // empty text for both calls.
            r.notes = fw::left(field(f, 6), kNotesLimit);
            r.notesCut = overNotesLimit(field(f, 6));
            r.category = "Unsorted";
            r.type = "Username/Password";
            r.updateTime = importTime;
            r.lastUseTime = importTime;
            return r;
        });
    parsed.expectedCount = 6;
    return parsed;
}

// Any text other than these three means the semicolon.
Separator separatorNamed(const std::string& popupText) {
    if (popupText == ",") return Separator::Comma;
    if (popupText == "<tab>") return Separator::Tab;
    if (popupText == "|") return Separator::Bar;
    return Separator::Semicolon;
}

std::string customNotes(const std::string& fieldText) {
    // The limit applies to the field as read, with marks such as "<#13>" counted at their full
    // length.
    std::string notes = fw::left(fieldText, kNotesLimit);
    // The pair has to go before its single characters, or one line break would become two TABs.
    notes = fw::replaceAllExact(notes, "\r\n", "\t");
    notes = fw::replaceAllExact(notes, "\r", "\t");
    notes = fw::replaceAllExact(notes, "\n", "\t");
    // Marks become real breaks only now and then pass through the same three steps, so that a pair
    // of marks also ends as one TAB: "a<#13><#10>b" turns into "a", CR, LF, "b" and then "a", TAB,
    // "b".
    notes = fw::replaceAllExact(notes, "<#13>", "\r");
    notes = fw::replaceAllExact(notes, "<#10>", "\n");
    notes = fw::replaceAllExact(notes, "\r\n", "\t");
    notes = fw::replaceAllExact(notes, "\r", "\t");
    notes = fw::replaceAllExact(notes, "\n", "\t");
    // Has to come last, since the marks themselves end in ">" and would no longer be recognised
    // without it.
    return fw::replaceAllExact(notes, ">", "");
}

namespace {

// One field of a custom or titled record, by the custom layout's name of
// its column; other names ("Ignore") take nothing.
void setCustomField(ImportRecord& r, const std::string& column, const std::string& value) {
    if (column == "Name") {
        // Only the name is cut to length here. A user name, password or web address keeps its full
        // length, and the apply step refuses the record if one is too long.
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
        // "Notes" replaces what earlier columns gathered, while "Add To Notes" extends it, so the
        // order of the columns matters. Once set, notesCut stays set.
        r.notes = customNotes(value);
        r.notesCut = r.notesCut || overNotesLimit(value);
    } else if (column == "Add To Notes") {
        appendNotes(r.notes, customNotes(value));
        r.notesCut = r.notesCut || overNotesLimit(value);
    }
}

// A titled file's column title as the custom layout names that column; the
// titles a file may hold hold no blank, and only these differ.
std::string customFieldOfTitle(const std::string& title) {
    if (title == "WebAddress") return "Web Address";
    if (title == "AddToNotes") return "Add To Notes";
    if (title == "Last Modified" || title == "Notes" || title == "Add To Notes" ||
        title == "Web Address")
        return "";
    return title;
}

}  // namespace

ParsedTextImport parseCustomText(std::string_view text, const CustomTextLayout& layout,
                                 const std::string& importTime) {
    const auto expected = static_cast<int64_t>(layout.columns.size());
    OwnedRows rows =
        separatedRows(text, layout.separator, false, layout.separator == Separator::Semicolon);
    // A row one field short gets an empty last field: with 8 columns, 7 fields become 8 and the
    // row is accepted. The emptiness test matters for a layout of one column, where a blank line
    // would otherwise turn into a record.
    if (layout.passwordDepot) {
        for (Row& row : rows.rows)
            if (static_cast<int64_t>(row.fields.size()) == expected - 1 && !row.fields.empty())
                row.fields.emplace_back();
    }
    ParsedTextImport parsed = readRows(
        rows, [&](int64_t n) { return n == expected; }, true,
        [&](const Views& f) {
            ImportRecord r;
            // The count test above has made sure that the row has exactly one field per column, so
            // f[k] is in range.
            for (size_t k = 0; k < layout.columns.size(); ++k)
                setCustomField(r, layout.columns[k], std::string(f[k]));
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
    OwnedRows source = separatedRows(text, separator, true, false);
    std::vector<Row>& rows = source.rows;
    // An empty file is no refusal: it gives no records and no message of its own.
    if (rows.empty()) return outcome;

    static const char* const kTitles[] = {"Name", "Category",   "Username",   "Password",
                                          "Type", "WebAddress", "AddToNotes", "Ignore"};
    std::vector<std::string> titles;
    std::set<std::string> seen;
    bool invalid = false;
    bool repeated = false;
    for (const std::string& title : rows[0].fields) {
        // Letter case is ignored, but the spelling from the table is what is kept, because
        // setCustomField compares names exactly.
        const auto known = std::find_if(std::begin(kTitles), std::end(kTitles),
                                        [&](const char* t) { return fw::equalsCI(t, title); });
        if (known == std::end(kTitles)) {
            invalid = true;
            continue;
        }
        const std::string word = *known;
        // The two titles that may repeat are ruled out before the insert, so they never enter the
        // set. Any other title fails to insert the second time: "Name", "name" is a repeat.
        if (word != "AddToNotes" && word != "Ignore" && !seen.insert(word).second) {
            repeated = true;
            continue;
        }
        titles.push_back(word);
    }
    const std::string head = "Error in import data file." + fw::CR + fw::CR;
    // Both flags are gathered over the whole header first, and an invalid title takes precedence.
    // Past these two checks no title was skipped, so titles matches the file's columns one for
    // one.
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

    OwnedRows records;
    // The title row is left behind. The others are moved with their line numbers, so the first
    // record still reports its own line in the file.
    records.rows.assign(std::make_move_iterator(rows.begin() + 1),
                        std::make_move_iterator(rows.end()));
    const auto expected = static_cast<int64_t>(titles.size());
    outcome = readRows(
        records, [&](int64_t n) { return n == expected; }, true,
        [&](const Views& f) {
            ImportRecord r;
            for (size_t k = 0; k < titles.size(); ++k)
                setCustomField(r, customFieldOfTitle(titles[k]), std::string(f[k]));
            customDefaults(r, importTime);
            // None of the accepted titles carries an update time, so every record gets the
            // import's.
            r.updateTime = importTime;
            return r;
        });
    outcome.expectedCount = expected;
    return outcome;
}

}  // namespace Transfer
