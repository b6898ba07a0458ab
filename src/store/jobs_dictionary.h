// The job dictionary (Store::iePrefDict) of the distribution-jobs file, apart
// from the preferences dictionary: the jobs file's reader parses its outer
// text and then its job block into it and reads single values out.
#pragma once

#include <string>

namespace CommonModule {

// Replaces iePrefDict by a new dictionary of the records of text (lines
// split at CR only; a line without a blank or with an empty key is skipped;
// a later record of a key, in any letter case, wins). Guarded:
// "CommonModule.loadIENameValuePairs"; the entries set before a failure stay.
void loadIENameValuePairs(const std::string& text);

}  // namespace CommonModule

namespace Store {

// The value of key in iePrefDict. Before any load: the empty text, the flag
// left alone. An absent key: the empty text, prefKeyMissing set. Guarded:
// "MainWindow.getIEPrefValue".
std::string getIEPrefValue(const std::string& key);

}  // namespace Store
