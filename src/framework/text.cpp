// Text helpers over UTF-8. A byte that does not start a well-formed sequence
// counts as one character of its own and passes through case mapping
// unchanged, so damaged texts are measured, searched and keyed without loss.
#include "framework/text.h"

#include "framework/ascii_words.h"

#include <QChar>

#include <algorithm>

namespace fw {
namespace {

constexpr uint32_t kStrayByte = 0xFFFFFFFF;
constexpr size_t kNone = std::string_view::npos;

struct Decoded {
    uint32_t codePoint;  // kStrayByte when the byte starts no well-formed sequence
    size_t length;
};

Decoded decodeAt(std::string_view text, size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {lead, 1};
    size_t trailing;
    uint32_t codePoint;
    unsigned char low = 0x80, high = 0xBF;  // the range of the first trailing byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        codePoint = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        codePoint = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return {kStrayByte, 1};
    }
    if (pos + trailing >= text.size()) return {kStrayByte, 1};
    for (size_t i = 1; i <= trailing; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (byte < low || byte > high) return {kStrayByte, 1};
        codePoint = (codePoint << 6) | (byte & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {codePoint, trailing + 1};
}

size_t charLengthAt(std::string_view text, size_t pos) {
    return static_cast<unsigned char>(text[pos]) < 0x80 ? 1 : decodeAt(text, pos).length;
}

// The byte offset after `count` characters from `from`, or the end.
size_t advanceChars(std::string_view text, size_t from, int64_t count) {
    size_t pos = from;
    for (; count > 0 && pos < text.size(); --count)
        pos += charLengthAt(text, pos);
    return pos;
}

void appendUtf8(std::string& out, uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Maps every character one to one; the ASCII part is done in place without
// decoding, as most keys and texts are plain ASCII.
template <class AsciiMap, class CodePointMap>
std::string mapCharacters(std::string_view text, AsciiMap asciiMap, CodePointMap codePointMap) {
    std::string out(text);
    size_t pos = 0;
    for (; pos < out.size(); ++pos) {
        if (static_cast<unsigned char>(out[pos]) >= 0x80) break;
        out[pos] = asciiMap(out[pos]);
    }
    if (pos == out.size()) return out;
    out.resize(pos);
    while (pos < text.size()) {
        const Decoded d = decodeAt(text, pos);
        if (d.codePoint == kStrayByte) {
            out += text[pos];
        } else {
            appendUtf8(out, codePointMap(d.codePoint));
        }
        pos += d.length;
    }
    return out;
}

// A text prepared for searching by character: the bytes searched (the text or
// its folding) and where each character starts in those and in the original.
// Simple case folding maps characters one to one, so character indexes agree
// between the two. Pure ASCII needs no tables: bytes are characters.
class SearchText {
public:
    SearchText(std::string_view text, bool fold) : folded_(fold) {
        if (isAscii(text)) {
            ascii_ = true;
            if (fold) owned_ = foldCase(text);
            bytes_ = fold ? std::string_view(owned_) : text;
            return;
        }
        for (size_t pos = 0; pos < text.size();) {
            const Decoded d = decodeAt(text, pos);
            starts_.push_back(fold ? owned_.size() : pos);
            if (fold) {
                originalStarts_.push_back(pos);
                if (d.codePoint == kStrayByte) {
                    owned_ += text[pos];
                } else {
                    appendUtf8(owned_, QChar::toCaseFolded(char32_t(d.codePoint)));
                }
            }
            pos += d.length;
        }
        starts_.push_back(fold ? owned_.size() : text.size());
        if (fold) originalStarts_.push_back(text.size());
        bytes_ = fold ? std::string_view(owned_) : text;
    }

    SearchText(const SearchText&) = delete;
    SearchText& operator=(const SearchText&) = delete;

    size_t characters() const { return ascii_ ? bytes_.size() : starts_.size() - 1; }
    size_t byteOf(size_t character) const { return ascii_ ? character : starts_[character]; }
    size_t originalByteOf(size_t character) const {
        if (ascii_) return character;
        return folded_ ? originalStarts_[character] : starts_[character];
    }

    // The first character at or after fromCharacter where needle begins and
    // ends on character boundaries; kNone when there is none.
    size_t find(std::string_view needle, size_t fromCharacter) const {
        size_t from = byteOf(fromCharacter);
        for (;;) {
            const size_t pos = bytes_.find(needle, from);
            if (pos == kNone) return kNone;
            const size_t character = characterAt(pos);
            if (character != kNone && characterAt(pos + needle.size()) != kNone) return character;
            from = pos + 1;
        }
    }

    // The character that starts at byte pos of the searched bytes, or kNone
    // when pos falls inside one.
    size_t characterAt(size_t pos) const {
        if (ascii_) return pos;
        const auto it = std::lower_bound(starts_.begin(), starts_.end(), pos);
        return (it != starts_.end() && *it == pos) ? static_cast<size_t>(it - starts_.begin())
                                                   : kNone;
    }

private:
    bool folded_;
    bool ascii_ = false;
    std::string owned_;
    std::string_view bytes_;
    std::vector<size_t> starts_;
    std::vector<size_t> originalStarts_;
};

int64_t findCharacter(int64_t start, std::string_view text, std::string_view needle, bool fold) {
    // An empty needle is never found: callers loop on InStr and would not advance.
    if (needle.empty()) return 0;
    const size_t from = start < 1 ? 0 : static_cast<size_t>(start - 1);
    const SearchText search(text, fold);
    if (from > search.characters()) return 0;
    const std::string folded = fold ? foldCase(needle) : std::string();
    const size_t found = search.find(fold ? std::string_view(folded) : needle, from);
    return found == kNone ? 0 : static_cast<int64_t>(found) + 1;
}

// A character as findCI compares it: its case folding, or the stray byte
// itself marked apart from every code point.
constexpr uint32_t kStrayUnit = 0x80000000;

uint32_t foldedUnitAt(std::string_view text, size_t pos, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        length = 1;
        return static_cast<unsigned char>(asciiLower(static_cast<char>(lead)));
    }
    const Decoded d = decodeAt(text, pos);
    length = d.length;
    return d.codePoint == kStrayByte ? kStrayUnit | lead
                                     : uint32_t(QChar::toCaseFolded(char32_t(d.codePoint)));
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

std::string foldCase(std::string_view text) {
    return mapCharacters(text, asciiLower,
                         [](uint32_t c) { return uint32_t(QChar::toCaseFolded(char32_t(c))); });
}

std::string lowerCase(std::string_view text) {
    return mapCharacters(text, asciiLower,
                         [](uint32_t c) { return uint32_t(QChar::toLower(char32_t(c))); });
}

std::string upperCase(std::string_view text) {
    return mapCharacters(text, asciiUpper,
                         [](uint32_t c) { return uint32_t(QChar::toUpper(char32_t(c))); });
}

int compareCI(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    // Whole words of ASCII are skipped while they are equal, letter case
    // aside; the byte loop below takes over at the first word that differs
    // or holds another byte, so every order it gives is its own.
    size_t start = 0;
    for (; start + 8 <= common; start += 8) {
        const uint64_t wa = ci_detail::loadWord(a.data() + start, 8);
        const uint64_t wb = ci_detail::loadWord(b.data() + start, 8);
        if ((wa | wb) & ci_detail::kHighBits) break;
        if (ci_detail::lowerWord(wa) != ci_detail::lowerWord(wb)) break;
    }
    for (size_t i = start; i < common; ++i) {
        const auto ca = static_cast<unsigned char>(asciiLower(a[i]));
        const auto cb = static_cast<unsigned char>(asciiLower(b[i]));
        if (ca >= 0x80 || cb >= 0x80) {
            // Everything before i was ASCII, so i is a character boundary in both.
            const int order = foldCase(a.substr(i)).compare(foldCase(b.substr(i)));
            return (order > 0) - (order < 0);
        }
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return (a.size() > b.size()) - (a.size() < b.size());
}

bool equalsCI(std::string_view a, std::string_view b) {
    // Texts of one length are compared eight bytes at a time while they are
    // ASCII; from the first word with another byte (everything before it
    // ASCII, so a character boundary in both) compareCI decides.
    if (a.size() == b.size()) {
        for (size_t i = 0; i < a.size(); i += 8) {
            const size_t n = std::min<size_t>(8, a.size() - i);
            const uint64_t wa = ci_detail::loadWord(a.data() + i, n);
            const uint64_t wb = ci_detail::loadWord(b.data() + i, n);
            if ((wa | wb) & ci_detail::kHighBits) return compareCI(a.substr(i), b.substr(i)) == 0;
            if (ci_detail::lowerWord(wa) != ci_detail::lowerWord(wb)) return false;
        }
        return true;
    }
    return compareCI(a, b) == 0;
}

bool startsWithCI(std::string_view text, std::string_view prefix) {
    size_t t = 0;
    for (size_t p = 0; p < prefix.size();) {
        if (t >= text.size()) return false;
        const Decoded dt = decodeAt(text, t);
        const Decoded dp = decodeAt(prefix, p);
        if (dt.codePoint == kStrayByte || dp.codePoint == kStrayByte) {
            if (dt.codePoint != dp.codePoint || text[t] != prefix[p]) return false;
        } else if (QChar::toCaseFolded(char32_t(dt.codePoint)) !=
                   QChar::toCaseFolded(char32_t(dp.codePoint))) {
            return false;
        }
        t += dt.length;
        p += dp.length;
    }
    return true;
}

int64_t inStr(int64_t start, std::string_view text, std::string_view needle) {
    return findCharacter(start, text, needle, true);
}

size_t findCI(std::string_view text, std::string_view needle, size_t from, size_t* matchBytes) {
    // An empty needle is never found, as with inStr.
    if (needle.empty()) return kNone;
    std::vector<uint32_t> wanted;
    for (size_t pos = 0, length = 0; pos < needle.size(); pos += length)
        wanted.push_back(foldedUnitAt(needle, pos, length));
    for (size_t start = from; start < text.size(); start += charLengthAt(text, start)) {
        size_t pos = start;
        size_t matched = 0;
        for (size_t length = 0; matched < wanted.size() && pos < text.size(); ++matched) {
            if (foldedUnitAt(text, pos, length) != wanted[matched]) break;
            pos += length;
        }
        if (matched == wanted.size()) {
            if (matchBytes) *matchBytes = pos - start;
            return start;
        }
    }
    return kNone;
}

int64_t inStrExact(int64_t start, std::string_view text, std::string_view needle) {
    return findCharacter(start, text, needle, false);
}

std::string replaceAll(std::string_view text, std::string_view what, std::string_view with) {
    if (what.empty()) return std::string(text);
    const std::string needle = foldCase(what);
    const SearchText search(text, true);
    std::string out;
    size_t character = 0;
    for (;;) {
        const size_t found = search.find(needle, character);
        if (found == kNone) break;
        const size_t begin = search.originalByteOf(character);
        out.append(text.substr(begin, search.originalByteOf(found) - begin));
        out.append(with);
        character = search.characterAt(search.byteOf(found) + needle.size());
    }
    out.append(text.substr(search.originalByteOf(character)));
    return out;
}

std::string replaceAllExact(std::string_view text, std::string_view what, std::string_view with) {
    if (what.empty()) return std::string(text);
    std::string out;
    size_t begin = 0;
    for (size_t pos; (pos = text.find(what, begin)) != kNone; begin = pos + what.size()) {
        out.append(text.substr(begin, pos - begin));
        out.append(with);
    }
    out.append(text.substr(begin));
    return out;
}

std::string withLineFeeds(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            result += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        result += '\n';
    }
    return result;
}

std::vector<std::string> splitFields(std::string_view text, std::string_view separator) {
    if (separator.empty()) return {std::string(text)};
    std::vector<std::string> fields;
    size_t begin = 0;
    for (size_t pos; (pos = text.find(separator, begin)) != kNone; begin = pos + separator.size()) {
        fields.emplace_back(text.substr(begin, pos - begin));
    }
    fields.emplace_back(text.substr(begin));
    return fields;
}

int64_t countFields(std::string_view text, std::string_view separator) {
    if (separator.empty()) return 1;
    int64_t count = 1;
    for (size_t pos = text.find(separator); pos != kNone;
         pos = text.find(separator, pos + separator.size())) {
        ++count;
    }
    return count;
}

std::string nthField(std::string_view text, std::string_view separator, int64_t index) {
    if (index < 1) return {};
    if (separator.empty()) return index == 1 ? std::string(text) : std::string();
    size_t begin = 0;
    for (int64_t field = 1; field < index; ++field) {
        const size_t pos = text.find(separator, begin);
        if (pos == kNone) return {};
        begin = pos + separator.size();
    }
    const size_t end = text.find(separator, begin);
    return std::string(text.substr(begin, end == kNone ? kNone : end - begin));
}

std::string joinFields(const std::vector<std::string>& fields, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out.append(separator);
        out.append(fields[i]);
    }
    return out;
}

int64_t len(std::string_view text) {
    int64_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += charLengthAt(text, pos))
        ++count;
    return count;
}

std::string left(std::string_view text, int64_t count) {
    return std::string(text.substr(0, advanceChars(text, 0, count)));
}

std::string right(std::string_view text, int64_t count) {
    if (count <= 0) return {};
    const int64_t skip = len(text) - count;
    return std::string(text.substr(skip <= 0 ? 0 : advanceChars(text, 0, skip)));
}

std::string mid(std::string_view text, int64_t start, int64_t count) {
    const size_t begin = advanceChars(text, 0, start < 1 ? 0 : start - 1);
    if (count < 0) return std::string(text.substr(begin));
    return std::string(text.substr(begin, advanceChars(text, begin, count) - begin));
}

std::string chr(uint32_t codePoint) {
    // Surrogates and values past U+10FFFF have no UTF-8 form.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return {};
    std::string out;
    appendUtf8(out, codePoint);
    return out;
}

uint32_t asc(std::string_view text) {
    if (text.empty()) return 0;
    const Decoded d = decodeAt(text, 0);
    // A stray byte reads as its own value, as a single-byte encoding would have it.
    return d.codePoint == kStrayByte ? static_cast<unsigned char>(text[0]) : d.codePoint;
}

std::string trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

}  // namespace fw
