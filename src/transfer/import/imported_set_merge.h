// The merge of an imported data set into the service store: the services of
// a decrypted data file, held in a name/value store in the master store's
// key layout, are matched with the store's by name (letter case aside); the
// newer update time wins, by its size, so a tombstone competes with its
// deletion time. One way only: the data set never changes. mergeImportedSet
// works in memory only; mergeImportedSetWhole, the imports' step, also
// writes the data file when the merge changed the store.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "framework/text_dictionary.h"
#include "transfer/import/store_journal.h"

namespace Transfer {

struct ImportedSetCounts {
    // The records the set announces ("xServiceCountx"), whether or not
    // that many are present.
    int32_t recordsChecked = 0;
    int32_t added = 0;
    int32_t updated = 0;
    // Tombstones appended for names the store lacked: deletions the set
    // carries, told as such and not counted as added.
    int32_t deletions = 0;
};

// A trace line for the activity monitor, head and name given apart so that a
// monitor that shows none builds none.
using MergeTrace = std::function<void(std::string_view head, std::string_view name)>;

struct MergeOptions {
    // Off for a merge that must run in one step, so that no event handler
    // can run between its changes.
    bool yields = true;
    // When given, every service is kept there before it is overwritten, so
    // that the caller can put the store back after a failure.
    StoreJournal* journal = nullptr;
};

// Empties ServiceChangeList, then overwrites every local service that the
// set holds a newer copy of (all fields but the name) and appends every
// service whose name the store lacks, one change line each ("Service
// deleted: " for an appended tombstone). Records without
// a name take no part; of several records of one name only the last counts
// and is added at most once; an empty user name or password is stored as
// "NoUsername" or "NoPassword", as the loader keeps only services that have
// both. Categories go through ensureCategory without refreshing; the
// category popups are refilled once at the end and the last selected service
// is selected again. counts is kept current as the merge goes, so that a
// failure part way (which passes to the caller) leaves the work done until
// then counted. Yields once per record and per service unless the options
// say not to.
void mergeImportedSet(const fw::TextDictionary& set, ImportedSetCounts& counts,
                      const MergeTrace& trace = nullptr, MergeOptions options = {});

// An import's merge in one step (no yield, so no handler changes the set or
// the store between its changes) with a journal of what it changed, then
// afterMerge, then, when the merge changed the store, the data file's save
// (saveImportOrUndo). On any failure of these the store, the category list
// and the change lines are put back, counts keeps only the records checked,
// and the answer is false; a failure of the merge or of afterMerge is told
// under label, a save that failed as saveImportOrUndo tells it.
bool mergeImportedSetWhole(const fw::TextDictionary& set, ImportedSetCounts& counts,
                           const MergeTrace& trace, const char* label,
                           const std::function<void(const ImportedSetCounts&)>& afterMerge = {});

}  // namespace Transfer
