// The five cipher schemes of the program's own files.
//   A  data file, encrypted export, inner layer of distribution files
//   B  distribution-jobs file (key from the master password)
//   C  vault block inside the data file
//   D  password layer of distribution files
//   E  CX Server settings file
// Every scheme appends a fixed count of CR bytes before its cipher and cuts
// exactly that count after it. Readers never fail loudly on bad data: they
// give the empty text, which callers take as "not readable".
#pragma once

#include <string>
#include <string_view>

namespace CommonModule {

// Scheme A. With base64 set: Base64 text and one CR; clear: the raw cipher
// text. Failures pass to the caller.
std::string encryptPreferences(const std::string& text, bool base64);
// Reads both the AES form and the older double-Blowfish form. Guarded:
// "CommonModule.decryptPreferences".
std::string decryptPreferences(const std::string& data, bool base64);

// Scheme C: Base64 text with no CR. Failures pass to the caller.
std::string encryptWithMasterKey(const std::string& text, const std::string& password);
// key: the 32-byte vault key of the password (vaultKey). A wrong key gives
// the empty text. Failures pass to the caller. block may be a part of a
// larger text (a loaded store's value): it is read where it stands.
std::string decryptWithMasterKey(std::string_view block, const std::string& key);

// Scheme B, under the master password given. Guarded.
std::string encryptImportExportPrefs(const std::string& text, const std::string& masterPassword);
std::string decryptImportExportPrefs(const std::string& text, const std::string& masterPassword);

// Scheme D: encrypts under the given password (Base64 and one CR; guarded
// through msgboxException); decrypts under the given password (guarded).
// Nothing is compressed at this layer. The text is read where it stands: a
// distribution file's import passes the rest of the file after its framing
// without a copy.
std::string encryptForDistribution(const std::string& bytes, const std::string& password);
std::string decryptForDistribution(std::string_view text, const std::string& password);
// Whether a text that did not read, under password, as a distribution text
// (in either layer) is one under password that was cut short or damaged:
// the whole blocks that are there decipher, under password and then under
// the data-file key, to the start of a frame. Under a wrong password they
// decipher to noise, and the answer is false.
bool isDamagedForDistribution(std::string_view text, const std::string& password);

// Scheme E: Base64 and one CR. Guarded.
std::string encryptCXServerPrefs(const std::string& text);
std::string decryptCXServerPrefs(const std::string& text);

}  // namespace CommonModule
