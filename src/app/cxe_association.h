// The file-association check of the desktop edition, in its freedesktop
// form: '.cxe' files opened with this program through a shared-mime-info
// type, a desktop entry and the user's default in mimeapps.list. No step of
// the programs calls it.
#pragma once

namespace App {

// No type known for *.cxe: registers without asking. A type whose default is
// another program: asks (AssociateCXEFilesDialog) and registers after Yes.
// Already ours: nothing. The portable edition associates nothing. Failures
// show "AppClass.checkCXERegistryEntry".
void checkCXERegistryEntry();

}  // namespace App
