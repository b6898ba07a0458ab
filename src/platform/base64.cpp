// Base64 (RFC 4648 section 4: standard alphabet, "=" fill) for the crypto
// engine. Both directions are table-driven and write straight into a string
// sized once.
#include "platform/crypto_engine.h"

#include <array>
#include <cstdint>
#include <string>

namespace platform {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The decoding table: 0..63 for the alphabet, and these for the rest.
constexpr uint8_t kSkip = 0x40;  // CR, LF, space, TAB: ignored anywhere
constexpr uint8_t kFill = 0x41;  // "="
constexpr uint8_t kBad = 0x80;   // anything else

constexpr std::array<uint8_t, 256> makeDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (auto& entry : table) {
        entry = kBad;
    }
    for (uint8_t i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    }
    table['\r'] = kSkip;
    table['\n'] = kSkip;
    table[' '] = kSkip;
    table['\t'] = kSkip;
    table['='] = kFill;
    return table;
}

constexpr std::array<uint8_t, 256> kDecode = makeDecodeTable();

}  // namespace

std::string Base64Encode(const std::string& data) {
    const auto* in = reinterpret_cast<const unsigned char*>(data.data());
    const size_t n = data.size();
    std::string out((n + 2) / 3 * 4, '\0');
    char* o = out.data();
    size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const uint32_t v = uint32_t{in[i]} << 16 | uint32_t{in[i + 1]} << 8 | in[i + 2];
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = kAlphabet[v & 63];
        o += 4;
    }
    if (n - i == 1) {
        const uint32_t v = uint32_t{in[i]} << 16;
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = '=';
        o[3] = '=';
    } else if (n - i == 2) {
        const uint32_t v = uint32_t{in[i]} << 16 | uint32_t{in[i + 1]} << 8;
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = '=';
    }
    return out;
}

// The rules: white space (CR, LF, space, TAB) is skipped anywhere. "=" may only
// complete the last quantum: "xx==" or "xxx=", after which nothing but white
// space may follow. The fill may also be left out ("xx", "xxx"), but a last
// quantum of one character, a lone "=" or fill that does not complete the
// quantum ("xx=") is an error. Unused low bits of the last character are not
// checked. Any error gives the empty text.
std::string Base64Decode(std::string_view text) {
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    std::string out(n / 4 * 3 + 3, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());

    uint32_t acc = 0;   // the quantum so far, 6 bits a character
    unsigned have = 0;  // its characters, 0..3
    size_t i = 0;
    while (i < n) {
        // The fast path: four alphabet characters in a row at a quantum's start.
        if (have == 0) {
            while (i + 4 <= n) {
                const uint32_t a = kDecode[in[i]], b = kDecode[in[i + 1]],
                               c = kDecode[in[i + 2]], d = kDecode[in[i + 3]];
                if ((a | b | c | d) >= 64) {
                    break;
                }
                const uint32_t v = a << 18 | b << 12 | c << 6 | d;
                o[0] = static_cast<unsigned char>(v >> 16);
                o[1] = static_cast<unsigned char>(v >> 8);
                o[2] = static_cast<unsigned char>(v);
                o += 3;
                i += 4;
            }
            if (i == n) {
                break;
            }
        }
        const uint8_t v = kDecode[in[i++]];
        if (v < 64) {
            acc = acc << 6 | v;
            if (++have == 4) {
                o[0] = static_cast<unsigned char>(acc >> 16);
                o[1] = static_cast<unsigned char>(acc >> 8);
                o[2] = static_cast<unsigned char>(acc);
                o += 3;
                acc = 0;
                have = 0;
            }
        } else if (v == kSkip) {
            continue;
        } else if (v == kFill) {
            // The fill: it must make up exactly the rest of the quantum.
            if (have < 2) {
                return std::string();
            }
            unsigned fill = 1;
            for (; i < n; ++i) {
                const uint8_t w = kDecode[in[i]];
                if (w == kFill) {
                    ++fill;
                } else if (w != kSkip) {
                    return std::string();
                }
            }
            if (have + fill != 4) {
                return std::string();
            }
            break;
        } else {
            return std::string();
        }
    }
    switch (have) {
        case 0:
            break;
        case 1:
            return std::string();  // one character holds no whole byte
        case 2:
            *o++ = static_cast<unsigned char>(acc >> 4);
            break;
        case 3:
            *o++ = static_cast<unsigned char>(acc >> 10);
            *o++ = static_cast<unsigned char>(acc >> 2);
            break;
    }
    out.resize(static_cast<size_t>(o - reinterpret_cast<unsigned char*>(out.data())));
    return out;
}

}  // namespace platform
