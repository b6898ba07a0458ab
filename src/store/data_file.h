// The data file and the distribution file (.cxd): a name/value text between
// memory and the disk in enciphered form.
//
// Data file (account data file, encrypted export, pre-import backup): the
// Base64 form of scheme A of the text and one CR, nothing before it.
//
// Distribution file, bytes in file order:
//   "cxdd" CR
//   the creation time as 12 zero-filled digits of the date clock's seconds, CR
//   scheme D (Base64 and one CR) of the raw scheme A cipher text
// so the data starts at the nineteenth byte and the file ends with CR.
#pragma once

#include <string>

#include "framework/folder_item.h"

namespace CommonModule {

// Enciphers text in the data file form, or with forDistribution in the
// distribution file form under the current DistributionPassword, and
// replaces file with it when file is set: a data file owner-only, a
// distribution file keeping the replaced file's permissions (a new one gets
// the umask's). Answers the enciphered text as
// written, also when no file is given (then nothing touches the disk).
//
// Writes only while dataFileWritesAllowed(); otherwise, silently, nothing is
// written and the answer is empty. The data file form is refused while no
// master password is set. A refusal or a write that fails is reported in
// the error box ("CommonModule.writeEncryptedFile" and the reason), leaves
// the old file whole and answers the empty text. Cipher failures pass to
// the caller.
std::string writeEncryptedFile(const fw::FolderItem& file, const std::string& text,
                               bool forDistribution);

// The writer's gate: the vault is loaded or the loaded data is of version
// "1.0", and no restore has replaced the data file in this run.
bool dataFileWritesAllowed();

// The plain text of a data file; the empty text when file is unset, missing,
// unreadable, too large or does not decipher. Reading changes nothing on disk.
std::string readEncryptedFile(const fw::FolderItem& file);

}  // namespace CommonModule
