/*
 * Builds the names of three kinds of backup file and reads two of them back. parseBackupName lets
 * between remove prefix and ending, then splits the middle from its right end; stampSeconds turns
 * a pre-import stamp into seconds, so that both kinds can be ordered by one number. stampText
 * writes the stamp that stampSeconds reads, so a change to the shape of a name must be made on
 * both sides, or existing files are no longer recognised.
 */
#include "store/backup_names.h"

#include "framework/text.h"
#include "store/account_file_names.h"
#include "util/date_texts.h"

namespace Store {
namespace {

constexpr std::string_view kAutomaticPrefix = "PrefsDOW-";
constexpr std::string_view kPreImportPrefix = "Prefs-";
constexpr std::string_view kPreImportMarker = "-Backup ";
constexpr std::string_view kSuffix = ".txt";
// More digits than this cannot be a time of the date clock.
constexpr size_t kMaxSecondsDigits = 15;

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Takes digits only and has no overflow check of its own: callers test with allDigits and bound
// the length first.
int64_t digitsValue(std::string_view digits) {
    int64_t value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// The name between prefix and ".txt"; none when it has not that shape.
std::optional<std::string_view> between(std::string_view name, std::string_view prefix) {
    if (name.size() < prefix.size() + kSuffix.size() || !fw::startsWithCI(name, prefix) ||
        !fw::equalsCI(name.substr(name.size() - kSuffix.size()), kSuffix)) {
        return std::nullopt;
    }
    return name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
}

// "0905 7Mar2024" as the date clock's seconds of that local minute.
std::optional<int64_t> stampSeconds(std::string_view stamp) {
    // The length is tested first because the reads at fixed positions, such as stamp[4], rely on
    // it.
    if (stamp.size() < 12 || !allDigits(stamp.substr(0, 4)) || stamp[4] != ' ') return std::nullopt;
    const int hour = static_cast<int>(digitsValue(stamp.substr(0, 2)));
    const int minute = static_cast<int>(digitsValue(stamp.substr(2, 2)));
    const std::string_view date = stamp.substr(5);
    size_t dayDigits = 0;
    // Takes one or two digits: for "7Mar2024" it stops at "M" with dayDigits 1, and the length
    // must then be exactly 1 + 3 + 4 = 8.
    while (dayDigits < date.size() && dayDigits < 2 && allDigits(date.substr(dayDigits, 1))) {
        ++dayDigits;
    }
    if (dayDigits == 0 || date.size() != dayDigits + 3 + 4) return std::nullopt;
    const int day = static_cast<int>(digitsValue(date.substr(0, dayDigits)));
    const std::string_view monthText = date.substr(dayDigits, 3);
    const std::string_view yearText = date.substr(dayDigits + 3);
    int month = 0;
    for (int m = 1; m <= 12; ++m) {
        if (fw::equalsCI(monthText, CommonModule::monthAbbreviation(m))) month = m;
    }
    if (month == 0 || !allDigits(yearText) || hour > 23 || minute > 59 || day < 1 || day > 31) {
        return std::nullopt;
    }
    const int year = static_cast<int>(digitsValue(yearText));
    return static_cast<int64_t>(fw::Date::fromParts(year, month, day, hour, minute).totalSeconds());
}

std::string stampText(const fw::Date& date) {
    // Padding to two digits each keeps the time four characters wide, as stampSeconds expects:
    // 9:05 becomes "0905".
    return fw::formatZeros(date.hour(), 2) + fw::formatZeros(date.minute(), 2) + " " +
           Module1::shortDateText(&date);
}

}  // namespace

std::optional<BackupName> parseBackupName(std::string_view fileName) {
    // No name fits both shapes: after "Prefs" the automatic kind has a "D" where the other has its
    // "-".
    if (const auto middle = between(fileName, kAutomaticPrefix)) {
        // "PrefsDOW-A-B-500.txt" leaves "A-B-500"; the last "-" splits it into account "A-B" and
        // 500 seconds.
        const size_t dash = middle->rfind('-');
        if (dash == std::string_view::npos) return std::nullopt;
        const std::string_view digits = middle->substr(dash + 1);
        if (!allDigits(digits) || digits.size() > kMaxSecondsDigits) return std::nullopt;
        return BackupName{BackupKind::Automatic, std::string(middle->substr(0, dash)),
                          digitsValue(digits)};
    }
    if (const auto middle = between(fileName, kPreImportPrefix)) {
        const size_t marker = middle->rfind(kPreImportMarker);
        // A plain data file such as "Prefs-Jane.txt" ends here: it has the prefix but no marker.
        if (marker == std::string_view::npos) return std::nullopt;
        std::string_view stamp = middle->substr(marker + kPreImportMarker.size());
        // A second backup of the same minute carries a counter after a blank.
        const size_t counter = stamp.rfind(' ');
        // The blank at position 4 parts time from date and is no counter. In "0905 7Mar2024 2" the
        // last blank is at 13 and a number follows, so the stamp is cut back to 13 characters.
        if (counter != std::string_view::npos && counter > 4 &&
            allDigits(stamp.substr(counter + 1))) {
            stamp = stamp.substr(0, counter);
        }
        const auto seconds = stampSeconds(stamp);
        if (!seconds) return std::nullopt;
        return BackupName{BackupKind::PreImport, std::string(middle->substr(0, marker)), *seconds};
    }
    return std::nullopt;
}

bool isBackupOf(const BackupName& backup, std::string_view accountName) {
    // accountPart is still escaped, so the account name is escaped too before the two are
    // compared.
    return fw::equalsCI(backup.accountPart, accountNameForFile(accountName));
}

// seconds must not be negative: the minus sign would be read back as part of the account.
std::string automaticBackupName(std::string_view accountName, int64_t seconds) {
    return std::string(kAutomaticPrefix) + accountNameForFile(accountName) + "-" +
           std::to_string(seconds) + std::string(kSuffix);
}

std::string preImportBackupName(std::string_view accountName, const fw::Date& date, int copy) {
    const std::string counter = copy > 1 ? " " + std::to_string(copy) : std::string();
    return std::string(kPreImportPrefix) + accountNameForFile(accountName) +
           std::string(kPreImportMarker) + stampText(date) + counter + std::string(kSuffix);
}

std::string namedBackupName(std::string_view name, const fw::Date& date) {
    return accountNameForFile(name) + " " + stampText(date) + std::string(kSuffix);
}

}  // namespace Store
