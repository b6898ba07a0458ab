/*
 * Turns numbers and date fields into fixed English texts, independent of any locale, from tables
 * indexed by month or weekday. The CommonModule half builds the GMT-labelled date from the
 * weekday, month and time helpers; the Module1 half takes a pointer that may be null and borrows
 * the month abbreviation from the first half. Nothing here keeps state between calls.
 */
#include "util/date_texts.h"

#include <array>

#include "framework/text.h"

namespace CommonModule {
namespace {

constexpr std::array<const char*, 12> kMonthAbbreviations = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 7> kDayNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                  "Friday", "Saturday", "Sunday"};

}  // namespace

std::string monthAbbreviation(int month) {
    if (month < 1 || month > 12) return {};
    return kMonthAbbreviations[month - 1];
}

// Sunday comes in as 1 and becomes index 7, the last entry; Monday comes in as 2 and becomes 1,
// the first.
std::string dayName(int dayOfWeek) {
    // The table starts on Monday; the date's numbering starts on Sunday.
    const int index = dayOfWeek == 1 ? 7 : dayOfWeek - 1;
    if (index < 1 || index > 7) return {};
    return kDayNames[index - 1];
}

std::string formatGMTTime(const fw::Date& date) {
    return fw::formatZeros(date.hour(), 2) + ":" + fw::formatZeros(date.minute(), 2) + ":" +
           fw::formatZeros(date.second(), 2) + " GMT";
}

std::string formatGMTDate(const fw::Date& date) {
    return dayName(date.dayOfWeek()) + ", " + fw::formatZeros(date.day(), 2) + " " +
           monthAbbreviation(date.month()) + " " + std::to_string(date.year()) + " " +
           formatGMTTime(date);
}

}  // namespace CommonModule

namespace Module1 {
namespace {

constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Padding comes before the cut, so year 800 gives "0800" and the result does not shrink below four
// characters.
std::string lastFourYearDigits(int year) { return fw::right(fw::formatZeros(year, 4), 4); }

std::string compactTime(const fw::Date& date) {
    return fw::lowerCase(fw::replaceAllExact(date.longTime(), " ", ""));
}

}  // namespace

std::string shortDateText(const fw::Date* date) {
    if (!date) return {};
    return std::to_string(date->day()) + CommonModule::monthAbbreviation(date->month()) +
           lastFourYearDigits(date->year());
}

std::string longDateText(const fw::Date* date) {
    if (!date) return {};
    const int month = date->month();
    // A month outside 1 to 12 leaves the name empty, so two blanks then stand between day and
    // year.
    const std::string name = month >= 1 && month <= 12 ? kMonthNames[month - 1] : "";
    return std::to_string(date->day()) + " " + name + " " + lastFourYearDigits(date->year());
}

std::string longTimeText(const fw::Date* date) {
    if (!date) return {};
    return compactTime(*date);
}

std::string timeDateStamp() {
    // One instant serves both halves, so the time and the date cannot fall on different sides of
    // midnight.
    const fw::Date now;
    return compactTime(now) + " " + now.abbreviatedDate();
}

}  // namespace Module1
