/*
 * Gives the header's extern file variable its single, program-wide definition.
 */
#include "portable/desktop_sync.h"

namespace Portable {

fw::FolderItem syncedDesktopFile;

}  // namespace Portable
