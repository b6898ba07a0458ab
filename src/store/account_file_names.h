// Account names inside file names. An account name comes from the user or
// from a data file, and it becomes part of the account's data file name
// ("Prefs-" + name + ".txt") and of its backups' names; it must never reach
// outside the folder or turn a name into something else.
//
// The file form of a name keeps every character except these, which become
// "%" and two upper-case hexadecimal digits of their byte:
//   "/" and "\" (path separators), "%" itself, control characters (below 32,
//   and 127), and a "." at the start (so that the form on its own is never
//   "." or ".." or a hidden name).
// The mapping is stable and one-to-one, so two accounts never share a file:
//   "Jane Doe"  -> "Jane Doe"       (Prefs-Jane Doe.txt)
//   "R&D/Sales" -> "R&D%2FSales"
//   "100%"      -> "100%25"
//   ".."        -> "%2E."
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Store {

// The account name as it stands in file names.
std::string accountNameForFile(std::string_view accountName);
// The account name of a file form; text that is no escape stays as it is.
std::string accountNameFromFile(std::string_view fileForm);

// The account's data file name: "Prefs.txt" for the account "Default"
// (letter case ignored), otherwise "Prefs-" + the file form + ".txt".
std::string accountFileName(std::string_view accountName);
// The account of a file named "Prefs-" + file form + ".txt" (the account
// list of the preferences folder); none for any other name.
std::optional<std::string> accountOfDataFileName(std::string_view fileName);

}  // namespace Store
