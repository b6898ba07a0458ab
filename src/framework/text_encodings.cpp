/*
 * Turns the bytes of a text into UTF-8 when nothing outside them says how they are encoded.
 * decodeTextBytes goes by the strongest evidence first: a byte order mark, then bytes that are
 * well-formed UTF-8 throughout, and last a single-byte table, which can read any byte and so never
 * fails. The caller's ByteFallback picks that table, directly or, through fallbackOfFile, by the
 * line ends of the text. Both the UTF-16 and the single-byte path write their characters through
 * appendUtf8; there is no state beyond the constant tables.
 */
#include "framework/text_encodings.h"

#include <cstdint>

namespace fw {
namespace {

// Bytes 0x80 to 0xFF of Mac Roman (with the euro sign at 0xDB).
constexpr char16_t kMacRoman[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA,
    0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

// Bytes 0x80 to 0x9F of Windows-1252; the five it leaves free keep their
// Latin-1 code, as browsers read them. 0xA0 to 0xFF are Latin-1.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Does no checking of its own: callers must pass no surrogate and nothing above 0x10FFFF, or out
// stops being valid UTF-8. For example 0x20AC takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

uint32_t fallbackCode(unsigned char byte, ByteFallback fallback) {
    if (byte < 0x80) return byte;
    // MacRomanUnlessWindows also lands here if fallbackOfFile has not resolved it first, and then
    // reads as Mac Roman.
    if (fallback != ByteFallback::Windows1252) return kMacRoman[byte - 0x80];
    if (byte < 0xA0) return kWindows1252[byte - 0x80];
    return byte;
}

// Expects the two-byte mark to be there, as decodeTextBytes has checked; a text of the mark alone
// gives an empty result. Broken input never stops the decoding: each bad unit becomes U+FFFD.
std::string decodeUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    const auto unitAt = [&](size_t i) -> uint32_t {
        const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        return (uint32_t{hi} << 8) | lo;
    };
    size_t i = 2;  // past the mark
    while (i + 1 < bytes.size()) {
        uint32_t unit = unitAt(i);
        i += 2;
        if (unit >= 0xD800 && unit < 0xDC00) {
            if (i + 1 < bytes.size()) {
                const uint32_t low = unitAt(i);
                if (low >= 0xDC00 && low < 0xE000) {
                    i += 2;
                    // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                    continue;
                }
            }
            // A high surrogate without its partner. The unit after it was only looked at, not
            // consumed, so the next round decodes it in its own right.
            unit = 0xFFFD;
        } else if (unit >= 0xDC00 && unit < 0xE000) {
            unit = 0xFFFD;
        }
        appendUtf8(out, unit);
    }
    if (i < bytes.size()) appendUtf8(out, 0xFFFD);  // an odd last byte
    return out;
}

}  // namespace

ByteFallback fallbackOfFile(std::string_view bytes, ByteFallback fallback) {
    if (fallback != ByteFallback::MacRomanUnlessWindows) return fallback;
    // Only the Mac programs end their lines in CR alone; any other file,
    // one line without an end too, is read as Windows writes it.
    const bool crAlone =
        bytes.find('\r') != std::string_view::npos && bytes.find('\n') == std::string_view::npos;
    return crAlone ? ByteFallback::MacRoman : ByteFallback::Windows1252;
}

bool isValidUtf8(std::string_view bytes) {
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t more = 0;
        uint32_t code = 0;
        // The smallest code that needs this sequence length, to refuse longer forms than
        // necessary.
        uint32_t least = 0;
        if ((c & 0xE0) == 0xC0) {
            more = 1, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, code = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // The lead byte and its followers must all be present: E2 82 at the end leaves n - i = 2
        // with more = 2, and is refused before the loop could read past the end.
        if (n - i <= more) return false;
        for (size_t k = 1; k <= more; ++k) {
            const auto d = static_cast<unsigned char>(bytes[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            code = (code << 6) | (d & 0x3F);
        }
        // C0 AF, for instance, decodes to 0x2F, below the least of 0x80, and is refused.
        // Surrogates are not characters in UTF-8 either.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return false;
        i += more + 1;
    }
    return true;
}

std::string singleByteCharacter(unsigned char byte, ByteFallback fallback) {
    std::string out;
    appendUtf8(out, fallbackCode(byte, fallback));
    return out;
}

std::string decodeTextBytes(std::string_view bytes, ByteFallback fallback) {
    const auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE) return decodeUtf16(bytes, false);
    if (bytes.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF) return decodeUtf16(bytes, true);
    if (bytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF)
        bytes.remove_prefix(3);
    // Pure ASCII and the empty text leave here unchanged.
    if (isValidUtf8(bytes)) return std::string(bytes);
    // Settled once from the whole text, since a single byte cannot tell: 0x8A is U+00E4 in Mac
    // Roman but U+0160 in Windows-1252.
    fallback = fallbackOfFile(bytes, fallback);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes)
        appendUtf8(out, fallbackCode(static_cast<unsigned char>(c), fallback));
    return out;
}

}  // namespace fw
