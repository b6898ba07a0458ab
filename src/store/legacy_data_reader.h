// The version-1.0 step of loadMasterData. A version-1.0 data file has no
// vault block: the master password, the online-sync account, the recovery
// answers and every service stand among its records. Two forms:
// - keyed (readPrefsSequentially clear): values come from prefDict by their
//   numbered keys, as in version 2.0;
// - sequential (the first product generation): the records stand in one
//   fixed order and are read one after another from the front of the text,
//   items under unnumbered keys, notes up to an end mark.
// Afterwards the whole file is in memory and the vault flag is set; the next
// save writes it as a version-2.0 store with a vault block.
#pragma once

#include <string>

namespace Store {

// rest: the loader's text, the cursor of the sequential form (consumed);
// text: the whole decrypted text, whose lines bound every count;
// loadTime: the load's seconds in format "#", the time of services without
// one. The state changes only once everything is read: a failure leaves the
// credentials, clues and services as they were. No error box of its own.
void readVersion1Data(std::string& rest, const std::string& text, const std::string& loadTime);

// The notes of a first-generation service in the stored form: CR LF, LF and
// CR each become one TAB, and every "<" and ">" is removed.
std::string convertLegacyNotes(const std::string& notes);

}  // namespace Store
