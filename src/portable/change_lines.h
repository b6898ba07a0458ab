// The change lines of a merge ("Service added: Work / Mail (9:05pm 3/4/14)")
// and their time texts: the moment of an update time in local time, its sign
// aside, on a 12-hour clock in lower case without blanks, then the short date.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Portable {

// Writes the lines of one merge. Each line's offset from UTC is asked of the
// clock seam, as fw::Date asks it; the date's text is worked out again only
// when the local day differs from the last line's, as a large merge's update
// times fall on few days. Gives exactly what fw::Date's parts give.
class ChangeLineWriter {
public:
    // label, category, " / ", name and the change time in brackets, built in
    // one allocation.
    std::string line(std::string_view label, std::string_view category, std::string_view name,
                     double updateTime);
    // Appends the change time ("9:05pm 3/4/14") to text.
    void appendTime(std::string& text, double updateTime);

private:
    // The local day (days from the framework's epoch) whose date text is kept.
    int64_t day_ = 0;
    bool haveDay_ = false;
    // "12/31/99" at most.
    char date_[24] = {};
    size_t dateLength_ = 0;
};

// The change line's time: "9:05pm 3/4/14" for the moment of an update time,
// its sign aside.
std::string changeTimeText(double updateTime);

// A change line: label, category, " / ", name and the change time in
// brackets ("Service added: Work / Mail (9:05pm 3/4/14)"), built in one
// allocation.
std::string changeLine(std::string_view label, std::string_view category, std::string_view name,
                       double updateTime);

}  // namespace Portable
