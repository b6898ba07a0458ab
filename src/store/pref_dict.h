// The preferences dictionary (Store::prefDict): filled from the name/value
// texts of the data file and read by key.
#pragma once

#include <string>

#include "framework/text_dictionary.h"

namespace CommonModule {

// Adds the records of text to prefDict, a later record of a key replacing an
// earlier value; never empties the dictionary. prefDict keeps the text (pass
// it with std::move when the caller is done with it). Writes "Status: Loading
// data..." into the login window's status line and moves its progress bar
// (at most every 15 ticks, only while the login window is visible), then sets
// the bar to its maximum. Yields to the event loop once per record. Guarded:
// "CommonModule.loadMasterNameValuePairs"; records stored so far stay.
void loadMasterNameValuePairs(std::string text);

// The value of key in prefDict; for an absent key the empty text, with
// prefKeyMissing set (a key present with an empty value leaves it alone).
// While readPrefsSequentially is set it reads the next record of rest
// instead (getSequentialPrefValue). Guarded: "CommonModule.getPrefValue".
std::string getPrefValue(const std::string& key, std::string& rest);
// The dictionary reading for callers with no text of their own; in the
// sequential mode it reads from an empty text, so the key counts as absent.
std::string getPrefValue(const std::string& key);

// getPrefValue(key) for a key prepared ahead (fw::TextDictionary::prepare),
// by a load that prefetches the keys it reads next.
std::string getPrefValue(const fw::TextDictionary::PreparedKey& key);

// Whether prefDict holds key, with or without a value.
bool hasPrefValue(const std::string& key);

}  // namespace CommonModule
