// The one step that puts a text import's records into the service store,
// after the whole file has been read: no yield inside it, so no event can
// run between its changes, and a failure part way puts the store, the
// category list and the change lines back as they were before it.
#pragma once

#include <cstdint>
#include <vector>

#include "transfer/import/import_records.h"
#include "transfer/import/store_journal.h"

namespace Transfer {

struct TextApplyResult {
    int32_t added = 0;
    int32_t updated = 0;
    // Tombstones appended for names the store lacked: deletions the file
    // carries, not counted as added.
    int32_t deletions = 0;
    // Services added or updated whose notes the reading cut.
    int32_t notesCut = 0;
    // Records without a name (own tab text) and records over a length limit.
    LinesNotImported notImported;
};

// Each record in order: its category through ensureCategory (refresh off);
// refused when its user name is over 100 characters, its password over 1000
// or its web address over 500. mergesByName (the own tab text): a record
// without a name is refused; one whose name a service has (letter case
// aside) overwrites it, name included, when its update time is larger in
// size (a tombstone's "-" aside), else changes nothing; any other is
// appended. Otherwise every record is appended under a free name (the
// record's name, or "Service Name " when it has none). One change line per
// service added or updated; an appended tombstone's line says "Service
// deleted: ". journal, made by the caller just before, notes what the apply
// overwrites: a failure part way puts the store back from it and passes on,
// and the caller undoes a later failure (the data file's save) through it.
TextApplyResult applyTextImport(std::vector<ImportRecord> records, bool mergesByName,
                                StoreJournal& journal);

// The change line's head ("Service added: " and the like), category, " / ", name and the
// update time's text in brackets.
std::string serviceChangeLine(const char* head, const std::string& category,
                              const std::string& name, const std::string& updateTime);

}  // namespace Transfer
