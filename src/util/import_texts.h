// Texts from outside the program made fit for a service's fields: page
// titles, imported names, field-label pairs and update times. Each takes a
// text and answers a new one; none changes any state or shows anything.
#pragma once

#include <string>

namespace Module1 {

// The HTML character entities of bookmark files and page titles as
// characters: the common ones first, letter case aside ("&lt;" and "&gt;" as
// "(" and ")", the numeric quotes as plain quotes), then the named Latin-1
// letters and signs by their exact names, in UTF-8. Each step runs over the
// previous one's result, so "&amp;eacute;" ends as "é". Others stay.
std::string decodeEntities(const std::string& text);

// A one-line name made of a page title: characters below code 32 dropped,
// "&#8217;" as "'", "_" as "-", every run of blanks as one blank.
std::string cleanText(const std::string& text);

// Every character below code 32 dropped (TAB, CR and LF among them).
std::string stripControlCharacters(const std::string& text);

// The pair itself when it is one user-name label ("Username", "Name",
// "Account No", "Access No"), "/" and one password label ("Password",
// "Serial No", "Runtime Key", "PIN", "Code"), letter case aside; otherwise
// "Username/Password".
std::string validateFieldLabels(const std::string& text);

// An imported update time: kept when it is digits, or "-" and digits (a
// tombstone's time, which must stay a tombstone); anything else, the empty
// text included, gives the current time in seconds.
std::string numericTimeOrNow(const std::string& text);

}  // namespace Module1
