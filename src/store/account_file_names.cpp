/*
 * Turns account names into text fit for file names and back, by percent escapes on single bytes.
 * accountFileName puts the escaped form between a fixed prefix and ending; accountOfDataFileName
 * strips these and undoes the escapes. Writing uses upper-case digits, while reading takes either
 * letter case.
 */
#include "store/account_file_names.h"

#include "framework/text.h"

namespace Store {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::string_view kDataFilePrefix = "Prefs-";
constexpr std::string_view kDataFileSuffix = ".txt";

bool needsEscape(unsigned char byte, bool first) {
    return byte < 32 || byte == 127 || byte == '/' || byte == '\\' || byte == '%' ||
           (first && byte == '.');
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string accountNameForFile(std::string_view accountName) {
    std::string form;
    form.reserve(accountName.size());
    for (size_t i = 0; i < accountName.size(); ++i) {
        const auto byte = static_cast<unsigned char>(accountName[i]);
        if (needsEscape(byte, i == 0)) {
            form += '%';
            // The high four bits give the first digit, the low four the second: "/" is byte 47, so
            // 47 >> 4 = 2 and 47 & 15 = 15 make "%2F".
            form += kHexDigits[byte >> 4];
            form += kHexDigits[byte & 0x0F];
        } else {
            form += static_cast<char>(byte);
        }
    }
    return form;
}

std::string accountNameFromFile(std::string_view fileForm) {
    std::string name;
    name.reserve(fileForm.size());
    for (size_t i = 0; i < fileForm.size(); ++i) {
        // Two characters must follow the "%", so a "%2" at the end is copied unchanged. "%2E"
        // gives 2 * 16 + 14 = 46, the "."; the loop's own step then passes the last digit.
        if (fileForm[i] == '%' && i + 2 < fileForm.size() && hexValue(fileForm[i + 1]) >= 0 &&
            hexValue(fileForm[i + 2]) >= 0) {
            name += static_cast<char>(hexValue(fileForm[i + 1]) * 16 + hexValue(fileForm[i + 2]));
            i += 2;
        } else {
            name += fileForm[i];
        }
    }
    return name;
}

std::string accountFileName(std::string_view accountName) {
    if (fw::equalsCI(accountName, "Default")) return "Prefs.txt";
    return std::string(kDataFilePrefix) + accountNameForFile(accountName) +
           std::string(kDataFileSuffix);
}

std::optional<std::string> accountOfDataFileName(std::string_view fileName) {
    // The length test comes first so that prefix and ending cannot overlap and the subtractions
    // below cannot wrap. "Prefs-.txt" has just the 10 characters needed and gives an empty name.
    if (fileName.size() < kDataFilePrefix.size() + kDataFileSuffix.size() ||
        !fw::startsWithCI(fileName, kDataFilePrefix) ||
        !fw::equalsCI(fileName.substr(fileName.size() - kDataFileSuffix.size()), kDataFileSuffix)) {
        return std::nullopt;
    }
    return accountNameFromFile(fileName.substr(
        kDataFilePrefix.size(), fileName.size() - kDataFilePrefix.size() - kDataFileSuffix.size()));
}

}  // namespace Store
