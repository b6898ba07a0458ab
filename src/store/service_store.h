// Routines over the service store (the eleven parallel arrays of
// store_state.h): loading it from the preferences dictionary, emptying it,
// free names, the name index and the two kind tests. None has an error box of
// its own: a failure passes to the caller's handler.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/ci_dictionary.h"
#include "store/service_item_table.h"
#include "store/service_record.h"
#include "store/store_state.h"

namespace Module1 {

// Empties all eleven arrays; categoryList is left alone.
void clearServiceStore();

// Appends one service to the end of all eleven arrays together.
void appendService(const ServiceRecordClass& service);
// Makes room in all eleven arrays for more services, so that a batch of
// appends moves no array.
void reserveServiceRoom(size_t more);

// Replaces the whole store with the services numbered 1 to "xServiceCountx"
// in prefDict (see fillServiceStoreFromPrefDict).
void loadServicesFromPairs();

// Called before item n (1-based) of count is read; the vault opener shows its
// load progress and yields here.
using ServiceLoadStep = std::function<void(int64_t n, int64_t count)>;

// The loader shared by loadServicesFromPairs and the vault opener: empties the
// store and appends, in number order, every numbered service of prefDict that
// has a name, a user name and a password. Each category goes through
// ensureCategory (refresh off), dropped items' included. A missing or zero
// update time becomes the time of this load. Of services whose names differ
// at most in letter case one is kept: the first live one, or the first
// tombstone when none is live; a later live service takes the place of a
// tombstone kept before it.
void fillServiceStoreFromPrefDict(const ServiceLoadStep& beforeItem = nullptr);

// The last fill's table of where prefDict's items stand, kept for the one
// reader of the same items that follows it (the portable edition's merge at
// login, straight after the vault opener's fill): named(prefDict, limit)
// without another pass over prefDict, while prefDict stands as the fill left
// it and the table reaches the limit; none otherwise. Taken once.
std::optional<Store::ServiceItemTable> takeFilledItems(int64_t limit);
// Gives the kept table back (positions only) once no reader is to follow.
void dropFilledItems();

// name itself when no service (tombstones included) has it, letter case
// aside; otherwise name followed by the smallest number from 1 that is free.
std::string uniqueServiceName(const std::string& name);

// Service name to store index, over the whole store. Of several services with
// one name the last live one wins; a tombstone only when none is live.
fw::CIDictionary<int> buildServiceNameIndex();

// A live service: its update time reads as a number above 0 (false outside
// the store). Tombstones, rename tombstones included, read negative.
bool isLiveService(int index);
bool isLiveUpdateTime(const std::string& updateTime);

// A text clip: "NoUsername", "NoPassword", no web address, some notes.
// False outside the store.
bool isEmptyService(int index);
// A web bookmark: a web address, and the category "Bookmark" or both
// empty-field markers. False outside the store.
bool isBookmarkCandidate(int index);

}  // namespace Module1
