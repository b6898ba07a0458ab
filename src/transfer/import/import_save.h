// The save that ends every import that changed the store. An import whose
// data file cannot be written is a failed import: what it changed would
// stay in memory only, to be written at some later save or lost.
#pragma once

#include "transfer/import/store_journal.h"

namespace Transfer {

// Writes the data file while journal still holds what the import changed.
// True when it was written. Otherwise (the writer refused or failed, its
// gate is shut, or the save threw) the store, the category list and the
// change lines go back to what journal noted, the pickers show that store
// again, the user is told that the import was not made (after the writer's
// own report of why, when it gave one), and the answer is false.
bool saveImportOrUndo(const StoreJournal& journal);

}  // namespace Transfer
