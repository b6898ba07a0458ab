// What an import file's reading yields before anything in the store
// changes: the candidate services in file order and what the reading met on
// the way. Plain data; the apply step turns it into changes of the store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Transfer {

// One accepted line of a text import, in the roles of the eleven service
// arrays. category is still the file's text: ensureCategory files it when
// the record is applied.
struct ImportRecord {
    std::string name, type, username, password, notes, category, subCategory, webAddress,
        updateTime, lastUseTime;
    int32_t useCount = 0;
    // The file's notes were longer than the store takes and were cut.
    bool notesCut = false;
    // The file's line the record stands on, from 1.
    int64_t line = 0;
};

// The lines an import could not take, told to the user: how many, and the
// first of them.
struct LinesNotImported {
    int32_t count = 0;
    int64_t firstLine = 0;

    void add(int64_t line, int32_t lines = 1) {
        if (lines <= 0) return;
        if (count == 0 || line < firstLine) firstLine = line;
        count += lines;
    }
    void add(const LinesNotImported& other) {
        if (other.count > 0) add(other.firstLine, other.count);
    }
};

struct ParsedTextImport {
    std::vector<ImportRecord> records;
    // Lines whose field count was accepted.
    int32_t recordsChecked = 0;
    bool malformed = false;
    // The field count the format expects, as its error message names it.
    int64_t expectedCount = 0;
    // The field count of the line read last (the malformed one when the
    // reading stopped at it).
    int64_t lastFieldCount = 0;
    LinesNotImported notImported;
    // A refusal of the whole file (its header or its titles): the message,
    // shown before anything changes.
    std::string refusal;
};

// "Lines not imported: 3, the first is line 12." The empty text when every
// line was taken.
std::string linesNotImportedText(const LinesNotImported& lines);

}  // namespace Transfer
