// The framework's Val and Format for numbers, independent of the locale.
#include "framework/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace fw {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

double val(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';

    // Scan the number ourselves so that from_chars sees only digits, a point and
    // an exponent: no "inf", "nan" or hexadecimal, and no locale's decimal mark.
    const size_t numberStart = pos;
    int64_t order = 0;  // the decimal place of the first significant digit
    bool significant = false, anyDigit = false;
    for (; pos < text.size() && isDigit(text[pos]); ++pos) {
        anyDigit = true;
        if (text[pos] != '0') significant = true;
        if (significant) ++order;
    }
    // A whole number of up to 15 digits is exact in a double: loads read one
    // per service time and count, so it is taken without from_chars.
    const size_t integerEnd = pos;
    if (anyDigit && integerEnd - numberStart <= 15 &&
        (pos == text.size() || (text[pos] != '.' && text[pos] != 'e' && text[pos] != 'E'))) {
        int64_t whole = 0;
        for (size_t i = numberStart; i < integerEnd; ++i)
            whole = whole * 10 + (text[i] - '0');
        const auto value = static_cast<double>(whole);
        return negative ? -value : value;
    }
    if (pos < text.size() && text[pos] == '.') {
        for (++pos; pos < text.size() && isDigit(text[pos]); ++pos) {
            anyDigit = true;
            if (significant) continue;
            if (text[pos] != '0') {
                significant = true;
            } else {
                --order;
            }
        }
    }
    if (!anyDigit) return 0;
    int64_t exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        size_t e = pos + 1;
        bool exponentNegative = false;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            exponentNegative = text[e++] == '-';
        if (e < text.size() && isDigit(text[e])) {
            for (; e < text.size() && isDigit(text[e]); ++e) {
                exponent = std::min<int64_t>(exponent * 10 + (text[e] - '0'), 1'000'000);
            }
            if (exponentNegative) exponent = -exponent;
            pos = e;
        }
    }
    double value = 0;
    const auto result = std::from_chars(text.data() + numberStart, text.data() + pos, value);
    if (result.ec == std::errc::result_out_of_range) {
        value = order + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

std::string formatHash(double value) {
    if (std::isnan(value)) return {};
    const double rounded = std::round(value);  // half away from zero
    if (rounded == 0) return {};
    // "%.0f" writes every digit of a whole number, never an exponent.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
    return buffer;
}

std::string formatCount(double value) {
    const std::string text = formatHash(value);
    return text.empty() ? "0" : text;
}

std::string formatZeros(int64_t value, int digits) {
    const uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string text = std::to_string(magnitude);
    if (static_cast<int64_t>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

}  // namespace fw
