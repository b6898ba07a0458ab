// The readings of the text-import formats: each turns a file's decoded text
// into the records to apply, and changes nothing. importTime is the one
// time (whole seconds as text) that the formats without times give every
// record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "transfer/import/import_records.h"

namespace Transfer {

// The program's own tab text: the header "CX data" and an empty line, then
// records of 8 or 11 TAB-separated fields. A malformed line ends the reading
// while fewer than three records were accepted, else it is passed over.
ParsedTextImport parseCXTabText(std::string_view text, const std::string& importTime);

// PasswordWallet: records of exactly 6 fields (name, web address, user
// name, password, notes, category); the first other line ends the reading.
ParsedTextImport parsePasswordWalletText(std::string_view text, const std::string& importTime);

// Web Confidential: records of 5 or 6 fields, the first not read; every
// record in "Unsorted".
ParsedTextImport parseWebConfidentialText(std::string_view text, const std::string& importTime);

// The field separators of the custom and titled texts, as the separator
// popup names them.
enum class Separator { Semicolon, Comma, Tab, Bar };
Separator separatorNamed(const std::string& popupText);

// The custom text's columns: the field list's included rows, top to bottom.
struct CustomTextLayout {
    std::vector<std::string> columns;
    Separator separator = Separator::Semicolon;
    // The Password Depot layout: a record one field short gets an empty last
    // field.
    bool passwordDepot = false;
};

// The custom and Password Depot texts: as many fields as columns; ";" and
// "," as RFC 4180 writes them (a final ";" outside quotes dropped with ";"),
// "|" and TAB split plainly. The first malformed line ends the reading.
ParsedTextImport parseCustomText(std::string_view text, const CustomTextLayout& layout,
                                 const std::string& importTime);

// The titled custom text: the first line names the columns, and its count
// is expected of every record. An invalid or repeated title refuses the file.
ParsedTextImport parseTitledCustomText(std::string_view text, Separator separator,
                                       const std::string& importTime);

// The notes of a custom or titled column: its first 5000 characters, line
// breaks (and the markers "<#13>", "<#10>", either alone or as a pair) as
// one TAB each, every ">" deleted.
std::string customNotes(const std::string& field);

}  // namespace Transfer
