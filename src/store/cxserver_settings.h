// The CX Server settings file (Store::cxServerPrefsFile, "CXServer.txt"):
// the user's registration with a CX Server and the server's identity, the
// same for every account. The file is scheme E of nine tagged lines, in this
// order, each "<Tag>" + value + "</Tag>" + CR:
//   CXServerUserName, CXServerEmailAddress, CXServerDepartment,
//   CXServerOrganisation, CXServerIPAddress, CXServerComputerName,
//   CXServerComputerSignature, CXServerNextSyncPeriod, CXServerNextSyncOffset
// Values are written as they are; the CX Server client's replies use the
// same tag form.
#pragma once

#include <string>

namespace CommonModule {

// Replaces the file with the nine values. A cipher or write failure is
// reported in the error box and leaves the old file whole.
void saveCXServerPrefs();

// The characters between the first "<" + tag + ">" and the first
// "</" + tag + ">" after it, tags found without regard to letter case; the
// empty text when either is missing.
std::string getTagValue(const std::string& text, const std::string& tag);

// The deciphered text of the file; the empty text when it is unset, missing,
// unreadable, too large or does not decipher. Nothing in the program reads
// the settings back at start-up; this is the file's reading for those that
// need it.
std::string readCXServerPrefsText();

}  // namespace CommonModule
