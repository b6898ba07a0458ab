// Text helpers the framework supplied to the program. Texts are UTF-8 bytes in
// std::string; lengths and positions count characters (code points), and
// comparisons ignore letter case unless they say otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

inline const std::string CR = "\r";
inline const std::string LF = "\n";
inline const std::string CRLF = "\r\n";
inline const std::string TAB = "\t";

// Unicode simple case folding of a whole text, the key of every case-blind
// comparison and dictionary.
std::string foldCase(std::string_view text);
std::string lowerCase(std::string_view text);
std::string upperCase(std::string_view text);

bool equalsCI(std::string_view a, std::string_view b);
// Negative, zero or positive, as the framework's text ordering compared.
int compareCI(std::string_view a, std::string_view b);
bool startsWithCI(std::string_view text, std::string_view prefix);

// 1-based character position of needle in text at or after start (1-based),
// ignoring case; 0 when absent, as the framework's InStr.
int64_t inStr(int64_t start, std::string_view text, std::string_view needle);
// inStr's search by bytes, folding only the characters it compares: the byte
// offset of the first match of needle at or after byte from (a character
// start), or std::string_view::npos. A match near from costs only the text up
// to it, where inStr folds the whole text first. matchBytes, when given,
// receives the match's length in text (folding can change a character's
// length in bytes: the Kelvin sign matches "k").
size_t findCI(std::string_view text, std::string_view needle, size_t from = 0,
              size_t* matchBytes = nullptr);
// Exact (case-sensitive) byte search; 1-based, 0 when absent.
int64_t inStrExact(int64_t start, std::string_view text, std::string_view needle);

// Every occurrence of what in text replaced by with, found case-blind.
std::string replaceAll(std::string_view text, std::string_view what, std::string_view with);
// The same with exact matching, for separators and control characters.
std::string replaceAllExact(std::string_view text, std::string_view what, std::string_view with);

// Every CR LF and lone CR of text as LF: the line end of a text that other
// programs on this system read, as from the clipboard.
std::string withLineFeeds(std::string_view text);

// Fields between separators, matched exactly. An empty text has one (empty)
// field, as the framework counted it.
std::vector<std::string> splitFields(std::string_view text, std::string_view separator);
int64_t countFields(std::string_view text, std::string_view separator);
// The 1-based field; empty when out of range.
std::string nthField(std::string_view text, std::string_view separator, int64_t index);
std::string joinFields(const std::vector<std::string>& fields, std::string_view separator);

// Character-counted length and slices (code points, 1-based for mid).
int64_t len(std::string_view text);
std::string left(std::string_view text, int64_t count);
std::string right(std::string_view text, int64_t count);
std::string mid(std::string_view text, int64_t start, int64_t count = -1);
// Code point n as UTF-8 (Chr(194) is C3 82); code 0..127 is one byte.
std::string chr(uint32_t codePoint);
// The code point of the first character; 0 for the empty text.
uint32_t asc(std::string_view text);
std::string trim(std::string_view text);

// The number at the start of the text ("12abc" is 12, "abc" is 0).
double val(std::string_view text);
// Format "#": the rounded integer, the empty text for zero, "-" kept.
std::string formatHash(double value);
// A count as a person reads it: formatHash, but zero is "0". Stored and sent
// values keep formatHash's form.
std::string formatCount(double value);
// Format "00", "0000": at least that many digits.
std::string formatZeros(int64_t value, int digits);

}  // namespace fw
