#include "util/import_texts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "framework/date.h"
#include "framework/event_loop.h"
#include "framework/text.h"

namespace Module1 {
namespace {

// Titles can be as large as a page; the loops yield once per this many bytes
// rather than per character.
constexpr size_t kBytesPerYield = 4096;

struct Entity {
    const char* text;
    uint32_t codePoint;
};

// Found letter case aside, in this order.
constexpr std::array<Entity, 13> kCommonEntities = {{{"&apos;", '\''},
                                                     {"&quot;", '"'},
                                                     {"&lt;", '('},
                                                     {"&gt;", ')'},
                                                     {"&amp;", '&'},
                                                     {"&26;", '&'},
                                                     {"&#39;", '\''},
                                                     {"&#60;", '<'},
                                                     {"&#62;", '>'},
                                                     {"&#8220;", '"'},
                                                     {"&#8221;", '"'},
                                                     {"&#8216;", '\''},
                                                     {"&#8217;", '\''}}};

// Matched exactly, in this order: "&Agrave;" and "&agrave;" are two letters.
constexpr std::array<Entity, 64> kNamedEntities = {{
    {"&copy;", 0xA9},   {"&reg;", 0xAE},    {"&cent;", 0xA2},    {"&yen;", 0xA5},
    {"&pound;", 0xA3},  {"&euro;", 0x20AC}, {"&trade;", 0x2122}, {"&quot;", '"'},
    {"&amp;", '&'},     {"&deg;", 0xB0},    {"&nbsp;", 0xA0},    {"&Agrave;", 0xC0},
    {"&Aacute;", 0xC1}, {"&Acirc;", 0xC2},  {"&Atilde;", 0xC3},  {"&Auml;", 0xC4},
    {"&Aring;", 0xC5},  {"&agrave;", 0xE0}, {"&aacute;", 0xE1},  {"&acirc;", 0xE2},
    {"&atilde;", 0xE3}, {"&auml;", 0xE4},   {"&aring;", 0xE5},   {"&Ccedil;", 0xC7},
    {"&ccedil;", 0xE7}, {"&Egrave;", 0xC8}, {"&Eacute;", 0xC9},  {"&Ecirc;", 0xCA},
    {"&Euml;", 0xCB},   {"&egrave;", 0xE8}, {"&eacute;", 0xE9},  {"&ecirc;", 0xEA},
    {"&euml;", 0xEB},   {"&Igrave;", 0xCC}, {"&Iacute;", 0xCD},  {"&Icirc;", 0xCE},
    {"&Iuml;", 0xCF},   {"&igrave;", 0xEC}, {"&iacute;", 0xED},  {"&icirc;", 0xEE},
    {"&iuml;", 0xEF},   {"&Ntilde;", 0xD1}, {"&ntilde;", 0xF1},  {"&Ograve;", 0xD2},
    {"&Oacute;", 0xD3}, {"&Ocirc;", 0xD4},  {"&Otilde;", 0xD5},  {"&Ouml;", 0xD6},
    {"&ograve;", 0xF2}, {"&oacute;", 0xF3}, {"&ocirc;", 0xF4},   {"&otilde;", 0xF5},
    {"&ouml;", 0xF6},   {"&Ugrave;", 0xD9}, {"&Uacute;", 0xDA},  {"&Ucirc;", 0xDB},
    {"&Uuml;", 0xDC},   {"&ugrave;", 0xF9}, {"&uacute;", 0xFA},  {"&ucirc;", 0xFB},
    {"&uuml;", 0xFC},   {"&Yuml;", 0x178},  {"&yuml;", 0xFF},    {"&szlig;", 0xDF},
}};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A character below code 32 is always a single byte, and no byte of a longer
// UTF-8 character is below 128, so dropping those bytes drops exactly those
// characters.
std::string withoutControlCharacters(const std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) >= 32) kept += text[i];
        if (i % kBytesPerYield == kBytesPerYield - 1) fw::yieldToEventLoop();
    }
    return kept;
}

// Whether text holds needle (ASCII), letter case aside. An ASCII text is
// compared letter by letter; only a text with other characters, one of
// which may fold to an ASCII letter, takes the framework's search.
bool containsCI(const std::string& text, std::string_view needle) {
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) return fw::findCI(text, needle) != std::string::npos;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    const auto it = std::search(text.begin(), text.end(), needle.begin(), needle.end(),
                                [&](char a, char b) { return lower(a) == lower(b); });
    return it != text.end();
}

}  // namespace

std::string decodeEntities(const std::string& text) {
    // Every entity is "&", a name and ";": a step over a text without both
    // changes nothing, and a step is only run where its entity is found (a
    // bookmark file has thousands of names).
    std::string decoded = text;
    const auto noEntity = [&] {
        const size_t amp = decoded.find('&');
        return amp == std::string::npos || decoded.find(';', amp) == std::string::npos;
    };
    for (const Entity& entity : kCommonEntities) {
        if (noEntity()) return decoded;
        if (!containsCI(decoded, entity.text)) continue;
        decoded = fw::replaceAll(decoded, entity.text, fw::chr(entity.codePoint));
    }
    for (const Entity& entity : kNamedEntities) {
        if (noEntity()) return decoded;
        if (decoded.find(entity.text) == std::string::npos) continue;
        decoded = fw::replaceAllExact(decoded, entity.text, fw::chr(entity.codePoint));
    }
    return decoded;
}

std::string cleanText(const std::string& text) {
    std::string kept = withoutControlCharacters(text);
    // The entity has no letters and no character folds into one of its
    // characters, so the exact search finds what the case-blind one would.
    kept = fw::replaceAllExact(kept, "&#8217;", "'");
    kept = fw::replaceAllExact(kept, "_", "-");
    std::string cleaned;
    cleaned.reserve(kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i] != ' ' || cleaned.empty() || cleaned.back() != ' ') cleaned += kept[i];
        if (i % kBytesPerYield == kBytesPerYield - 1) fw::yieldToEventLoop();
    }
    return cleaned;
}

std::string stripControlCharacters(const std::string& text) {
    return withoutControlCharacters(text);
}

std::string validateFieldLabels(const std::string& text) {
    static const char* const kUserLabels[] = {"Username", "Name", "Account No", "Access No"};
    static const char* const kPasswordLabels[] = {"Password", "Serial No", "Runtime Key", "PIN",
                                                  "Code"};
    const std::string fallback = "Username/Password";
    const size_t slash = text.find('/');
    if (slash == std::string::npos || text.find('/', slash + 1) != std::string::npos) {
        return fallback;
    }
    const std::string_view user = std::string_view(text).substr(0, slash);
    const std::string_view password = std::string_view(text).substr(slash + 1);
    bool userKnown = false;
    bool passwordKnown = false;
    for (const char* label : kUserLabels)
        userKnown = userKnown || fw::equalsCI(user, label);
    for (const char* label : kPasswordLabels)
        passwordKnown = passwordKnown || fw::equalsCI(password, label);
    return userKnown && passwordKnown ? text : fallback;
}

std::string numericTimeOrNow(const std::string& text) {
    const size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    bool numeric = text.size() > first;
    for (size_t i = first; numeric && i < text.size(); ++i)
        numeric = isDigit(text[i]);
    if (numeric) return text;
    return fw::formatHash(std::floor(fw::Date().totalSeconds()));
}

}  // namespace Module1
