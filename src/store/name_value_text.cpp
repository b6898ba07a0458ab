#include "store/name_value_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/text.h"
#include "store/store_state.h"
#include "util/guard.h"

namespace Store {

std::optional<NameValueView> splitRecordView(std::string_view record) {
    const size_t blank = record.find(' ');
    if (blank == std::string_view::npos || blank == 0) return std::nullopt;
    return NameValueView{record.substr(0, blank), record.substr(blank + 1)};
}

std::optional<NameValue> splitRecord(std::string_view record) {
    const auto parts = splitRecordView(record);
    if (!parts) return std::nullopt;
    return NameValue{std::string(parts->key), std::string(parts->value)};
}

std::string nameValueRecord(std::string_view key, std::string_view value) {
    std::string safeValue = fw::replaceAllExact(value, fw::CRLF, fw::TAB);
    safeValue = fw::replaceAllExact(safeValue, fw::CR, fw::TAB);
    std::string record;
    record.reserve(key.size() + safeValue.size() + 2);
    record.append(key).append(" ").append(safeValue).append(fw::CR);
    return record;
}

std::string numberedKey(std::string_view name, int64_t number) {
    return std::string(name) + std::to_string(number) + "x";
}

int64_t lineCount(std::string_view text) {
    // A load counts the lines of a whole data file, records of some twenty
    // bytes each, before it reads them: a search per line would cost a call
    // per record. The fixed-size inner loop is one the compiler turns into
    // vector compares.
    constexpr size_t kBlock = 32;
    const char* bytes = text.data();
    int64_t lines = 1;
    size_t i = 0;
    for (; i + kBlock <= text.size(); i += kBlock) {
        unsigned returns = 0;
        for (size_t k = 0; k < kBlock; ++k)
            returns += bytes[i + k] == '\r';
        lines += returns;
    }
    for (; i < text.size(); ++i)
        lines += bytes[i] == '\r';
    return lines;
}

int64_t boundedItemCount(double count, std::string_view text) {
    if (!(count >= 1)) return 0;  // also NaN
    // The lines are counted only as far as the count needs: a data file's
    // outer text, a few records and the vault block of megabytes, is asked
    // for its two or three recovery clues.
    constexpr size_t kStretch = 4096;
    int64_t lines = 1;
    for (size_t at = 0; at < text.size(); at += kStretch) {
        if (count < static_cast<double>(lines)) break;
        lines += lineCount(text.substr(at, kStretch)) - 1;
    }
    if (count >= static_cast<double>(lines)) return lines;
    return static_cast<int64_t>(std::floor(count));
}

}  // namespace Store

namespace CommonModule {
namespace {

// Bytes of the UTF-8 character that starts at offset; 1 for a stray byte.
size_t characterBytesAt(std::string_view text, size_t offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    size_t bytes = 1;
    if (lead >= 0xF0) {
        bytes = 4;
    } else if (lead >= 0xE0) {
        bytes = 3;
    } else if (lead >= 0xC0) {
        bytes = 2;
    }
    return std::min(bytes, text.size() - offset);
}

// Whether text begins with key, its first len(key) characters compared
// without regard to letter case; keyBytes is their length in text.
bool beginsWithKey(std::string_view text, const std::string& key, size_t& keyBytes) {
    const std::string front = fw::left(text, fw::len(key));
    keyBytes = front.size();
    return fw::equalsCI(front, key);
}

}  // namespace

std::string booleanText(bool flag) {
    return flag ? "true" : "false";
}

std::string SequentialReader::value(const std::string& key) {
    return Guarded("Module1.getPrefValue", [&] {
        const std::string_view rest = std::string_view(rest_).substr(at_);
        size_t keyBytes = 0;
        const size_t lineEnd = rest.find('\r');
        if (!beginsWithKey(rest, key, keyBytes) || lineEnd == std::string_view::npos) {
            Store::prefKeyMissing = true;
            return std::string();
        }
        // The character after the key is the blank of the record (whatever it
        // is, it is skipped); a record that ends right after its key is empty.
        size_t valueStart = keyBytes;
        if (valueStart < lineEnd) valueStart += characterBytesAt(rest, valueStart);
        std::string value = valueStart < lineEnd
                                ? std::string(rest.substr(valueStart, lineEnd - valueStart))
                                : std::string();
        at_ += lineEnd + 1;
        return value;
    });
}

std::string SequentialReader::delimitedValue(const std::string& key) {
    const std::string_view rest = std::string_view(rest_).substr(at_);
    const std::string endMark = key + "Endx" + fw::CR;
    size_t keyBytes = 0;
    size_t endAt = std::string_view::npos;
    size_t endMarkBytes = 0;
    // The search stops at the first end mark, so it reads no further than
    // the value. One that found none is not repeated from a later point.
    if (beginsWithKey(rest, key, keyBytes) && !(endMark == missingMark_ && at_ >= missingFrom_)) {
        endAt = fw::findCI(rest, endMark, 0, &endMarkBytes);
        if (endAt == std::string_view::npos) {
            missingMark_ = endMark;
            missingFrom_ = at_;
        }
    }
    if (endAt == std::string_view::npos) {
        Store::prefKeyMissing = true;
        return std::string();
    }
    const size_t valueStart = keyBytes + fw::left(rest.substr(keyBytes), 1).size();
    std::string value = endAt > valueStart
                            ? std::string(rest.substr(valueStart, endAt - valueStart))
                            : std::string();
    at_ += endAt + endMarkBytes;
    return value;
}

std::string getSequentialPrefValue(const std::string& key, std::string& rest) {
    return SequentialReader(rest).value(key);
}

std::string getDelimitedPrefValue(const std::string& key, std::string& rest) {
    return SequentialReader(rest).delimitedValue(key);
}

}  // namespace CommonModule
