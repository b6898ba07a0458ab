// The readings of the two bookmark formats: a browser's HTML bookmark file
// and URL Manager Pro's tab text. Each turns the decoded text into the links
// to add, with the subcategory each gets from its folders, and changes
// nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Transfer {

struct BookmarkLink {
    std::string name;  // as read, at most 60 characters
    std::string address;
    std::string subCategory;
};

struct ParsedBookmarks {
    std::vector<BookmarkLink> links;
    // The link lines examined (HTML), or every line (URL Manager Pro).
    int32_t recordsChecked = 0;
};

// The HTML bookmark layout, line by line, each "<DT>" starting a line of its
// own: "<H" headings name the folders, "<DL>" and "</DL>" open and close
// them, and the first http or https link of a line is read (its name's
// entities decoded, its address's "&amp;", "&lt;", "&gt;", "&quot;" and
// "&#39;" too).
ParsedBookmarks parseWebBookmarks(std::string_view text);

// URL Manager Pro: a line without TAB names a folder (two in a row make two
// levels); a line with TAB is a name and an address.
ParsedBookmarks parseURLManagerPro(std::string_view text);

// The address as a browser meant it: the five escapes an HTML writer uses
// turned back, in one pass.
std::string decodeAddressEscapes(std::string_view address);

}  // namespace Transfer
