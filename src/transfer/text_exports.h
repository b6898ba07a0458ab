// The texts of the four plain-text exports, built from the service store and
// the category list. Services come grouped by the category list's order and,
// within a category, in store order; a service whose category the list does
// not hold (tombstones, "Deleted", among them) is not written. Lines end with
// CR alone; texts go out byte for byte, unquoted, except that in the three
// tab texts no field holds a TAB, CR or LF: each is written as the format's
// line-break mark, or as one blank in the custom text, which has none.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Transfer {

// The character the PasswordWallet text holds for a line break of the notes
// (the one-character text of code 194); its importer turns it back.
std::string passwordWalletLineBreak();

// The indexes of the services to write, in the order they are written: one
// stable sort of the listed ones by their category's place in the list.
std::vector<size_t> exportedServices();

// "CX data 3-5-24": prefix and today's short date with "-" for "/".
std::string proposedExportName(const std::string& prefix);

// The program's own tab text: header, an empty line, then per service its
// category, name (control characters dropped), user name, password, type,
// web address, update time, notes, subcategory, use count ("0" when never
// used) and last-use time, TAB between them; a TAB, CR or LF of a field as
// ">", the line-break mark its importer turns back in the notes.
std::string cxTabText(const std::string& header);

// A readable listing: per service "Service: " and its name, "  Username: ",
// "  Password: ", then "  Web: " and "  Notes: " when they are not empty,
// padded with blanks into columns of 21 and 16 characters.
std::string printableText();

// The six columns PasswordWallet imports: name, web address, user name,
// password, notes and category; a TAB, CR or LF of a field as
// passwordWalletLineBreak().
std::string passwordWalletText();

// One column per entry of columns ("Name", "Username", "Password", "Web
// Address", "Category", "Type", "Last Modified", "Notes", "Blank"; any other
// text adds nothing), TAB between them. "Last Modified" is the update time
// as a UTC date text ("Monday, 06 Jan 2014 09:05:03 GMT"). A TAB, CR or LF
// of a field, a note's line break among them, is one blank, so every
// service stays one line of the file.
std::string customText(const std::vector<std::string>& columns);

}  // namespace Transfer
