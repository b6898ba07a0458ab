// The changes the add/edit window and the remove action make to the service
// store, apart from the windows: the checks of a save, the values stored,
// adding (with the reuse of a tombstone), updating and renaming, the removal
// tombstone, the purge, the data-file write and the on-change exports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Editing {

// The eleven values of one service as a save stores them (update and
// last-use time are "now", the use count is the caller's).
struct ServiceValues {
    std::string name;
    std::string types;
    std::string username;
    std::string password;
    std::string notes;
    std::string category;
    std::string subCategory;
    std::string webAddress;
};

// The empty-field markers of a user name and a password.
inline constexpr char kNoUsername[] = "NoUsername";
inline constexpr char kNoPassword[] = "NoPassword";

// The field text with its marker when it is empty or holds only white space
// (a blank-only field is as good as an empty one).
std::string withEmptyMarker(const std::string& text, const char* marker);

// The first level, and "/" and the second level when both are there.
std::string subCategoryValue(const std::string& firstLevel, const std::string& secondLevel);

// The label pair of the two menu rows, each without its last character.
std::string labelPair(const std::string& usernameRow, const std::string& passwordRow);

// Line breaks (CR LF, CR, LF) as TAB, as the store keeps notes.
std::string notesForStore(const std::string& notes);

// Why a save is refused, in the order of the checks, or empty when it passes.
// placeCaret tells whether the name field's caret goes to its start first.
struct Refusal {
    std::string message;
    bool placeCaret = false;
};
Refusal checkBeforeSave(const std::string& name, const std::string& category);

inline constexpr char kNameExists[] =
    "This service name already exists. Please enter a different service name.";

// Adds category to categoryList unless it is there (letter case aside):
// lastSelectedCategory becomes it, the list is sorted and the popups are
// refilled. Answers whether it was added.
bool registerCategory(const std::string& category);

// The store's current time text ("#" of the date clock's seconds).
std::string nowText();

// Add mode: the first entry of that name decides. A live one refuses the add
// (answers -1); a tombstone's index takes the service; else it is appended.
// Answers the index stored at.
int addService(const ServiceValues& values);

// Edit mode on the entry at editIndex (moved in place when entries shift or
// a rename appends the service anew).
struct EditOutcome {
    enum class Kind { Stored, NameExists, OutsideStore } kind = Kind::Stored;
    // The category before a rename, empty without one.
    std::string renamedFromCategory;
};
EditOutcome editService(int32_t& editIndex, const ServiceValues& values);

// The removal tombstone of the service at index; answers its old category.
std::string tombstoneService(int index);

// Removes every tombstone (update time below 0) in one pass; a live service
// filed under "Deleted" stays. Answers how many were removed.
int purgeTombstones();

// Writes the whole store to the data file of this edition. False when
// nothing was written: the writer refused or failed (and said so), or its
// gate is shut for this run.
bool writeDataFile();

// While auto-distribution is on: runs the "OnEveryChange" exporters of the
// categories (each job once) and takes their timed exporters out of
// ExportedSinceChangeList.
void runOnChangeExports(const std::vector<std::string>& categories);

}  // namespace Editing
