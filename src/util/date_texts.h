// The program's fixed date and time texts, for file names, exports and logs.
#pragma once

#include <string>

#include "framework/date.h"

namespace CommonModule {
// "Sunday, 05 Jan 2014 09:07:03 GMT": the date's own clock fields, labelled
// GMT but not converted.
std::string formatGMTDate(const fw::Date& date);
std::string monthAbbreviation(int month);
// 1 (Sunday) to 7 (Saturday); the empty text outside.
std::string dayName(int dayOfWeek);
std::string formatGMTTime(const fw::Date& date);
}  // namespace CommonModule

namespace Module1 {
// Each takes no date as nullptr and then gives the empty text.
std::string shortDateText(const fw::Date* date);  // "5Jan2014"
std::string longDateText(const fw::Date* date);   // "5 January 2014"
std::string longTimeText(const fw::Date* date);   // "9:07:03pm"
// The current time as longTimeText, a blank and the abbreviated date.
std::string timeDateStamp();
}  // namespace Module1
