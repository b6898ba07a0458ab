/*
 * Changes the service store, which is a set of parallel columns where one index stands for one
 * service. A removed service stays as a tombstone, an entry with a negative update time, until its
 * name is used again or a purge erases it. A save goes through checkBeforeSave and
 * registerCategory, then addService or editService, and ends with writeDataFile and
 * runOnChangeExports. Several loops yield to the event loop, so other handlers can run in the
 * middle of a pass.
 */
#include "editing/service_changes.h"

#include <cstddef>

#include "util/edition.h"
#include "util/shell_state.h"
#include "distribution/distribution_state.h"
#include "editing/distribution_hook.h"
#include "framework/clock.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "store/category_list.h"
#include "store/category_popups.h"
#include "store/data_file.h"
#include "store/distribution_job_table.h"
#include "store/master_store_text.h"
#include "store/preferences_state.h"
#include "store/session_state.h"
#include "store/store_state.h"

namespace Editing {
namespace {

// The sign alone marks a tombstone, because tombstones are stamped with "-" before the time text:
// "-5000" reads as -5000.
bool isTombstoneAt(size_t i) {
    return fw::val(Store::serviceUpdateTimes[i]) < 0;
}

// "All" heads the category lists; the other two are the texts of the
// organiser's built-in subcategory rows, whose services a category of that
// name would be mixed up with.
bool isReservedCategory(const std::string& category) {
    for (const char* reserved : {"All", "All Subcategories", "No Subcategory"})
        if (fw::equalsCI(category, reserved)) return true;
    return false;
}

size_t storeSize() {
    return Store::serviceNames.size();
}

// Every column must lose the same index; missing one would pair later services with their
// neighbours' values. Later entries move down by one, so callers have to correct any index they
// hold.
void eraseAt(size_t i) {
    using namespace Store;
    // A generic lambda, since the columns do not all hold the same element type.
    const auto at = [i](auto& column) { column.erase(column.begin() + static_cast<ptrdiff_t>(i)); };
    at(serviceNames);
    at(serviceTypes);
    at(serviceUsernames);
    at(servicePasswords);
    at(serviceNotes);
    at(serviceCategories);
    at(serviceSubCategories);
    at(serviceWebAddresses);
    at(serviceUpdateTimes);
    at(serviceUseCounts);
    at(serviceLastUseTimes);
}

// Overwrites an existing entry in all columns, which also turns a tombstone live again because now
// carries no minus sign. The last-use time is set as well.
void putAt(size_t i, const ServiceValues& v, const std::string& now, int32_t useCount) {
    using namespace Store;
    serviceNames[i] = v.name;
    serviceTypes[i] = v.types;
    serviceUsernames[i] = v.username;
    servicePasswords[i] = v.password;
    serviceNotes[i] = v.notes;
    serviceCategories[i] = v.category;
    serviceSubCategories[i] = v.subCategory;
    serviceWebAddresses[i] = v.webAddress;
    serviceUpdateTimes[i] = now;
    serviceUseCounts[i] = useCount;
    serviceLastUseTimes[i] = now;
}

// Grows all columns by one, keeping them equally long; the use count starts at 0.
void append(const ServiceValues& v, const std::string& now) {
    using namespace Store;
    serviceNames.push_back(v.name);
    serviceTypes.push_back(v.types);
    serviceUsernames.push_back(v.username);
    servicePasswords.push_back(v.password);
    serviceNotes.push_back(v.notes);
    serviceCategories.push_back(v.category);
    serviceSubCategories.push_back(v.subCategory);
    serviceWebAddresses.push_back(v.webAddress);
    serviceUpdateTimes.push_back(now);
    serviceUseCounts.push_back(0);
    serviceLastUseTimes.push_back(now);
}

bool isBlank(const std::string& text) {
    return fw::trim(text).empty();
}

}  // namespace

std::string withEmptyMarker(const std::string& text, const char* marker) {
    // Text that is not blank comes back untrimmed; the save trims it later.
    return isBlank(text) ? std::string(marker) : text;
}

std::string subCategoryValue(const std::string& firstLevel, const std::string& secondLevel) {
    // A second level without a first one is dropped.
    if (firstLevel.empty()) return {};
    // "Work" and "Mail" give "Work/Mail"; "Work" alone stays "Work".
    if (secondLevel.empty()) return firstLevel;
    return firstLevel + "/" + secondLevel;
}

std::string labelPair(const std::string& usernameRow, const std::string& passwordRow) {
    // The last character is the row's colon, so "Username:" and "Password:" give
    // "Username/Password".
    const auto withoutLast = [](const std::string& row) { return fw::left(row, fw::len(row) - 1); };
    return withoutLast(usernameRow) + "/" + withoutLast(passwordRow);
}

std::string notesForStore(const std::string& notes) {
    // The pair has to be replaced first; otherwise "a\r\nb" would become two tabs instead of one.
    std::string text = fw::replaceAllExact(notes, "\r\n", "\t");
    text = fw::replaceAllExact(text, "\r", "\t");
    return fw::replaceAllExact(text, "\n", "\t");
}

Refusal checkBeforeSave(const std::string& name, const std::string& category) {
    // A blank-only name would be stored empty by the trimming and dropped at
    // the next load, so it counts as no name.
    if (isBlank(name)) return {"Please enter a service name.", true};
    // Positions count from 1, and 0 means not found.
    if (fw::inStrExact(1, name, "_") > 0)
        return {"Underscores cannot be included in service names.", true};
    if (category.empty())
        return {
            "Please select a service category from the popup menu, or type in a new "
            "category name.",
            true};
    if (isReservedCategory(category))
        return {"This is a reserved category name. Please enter a different category name.", false};
    if (fw::inStrExact(1, name, "&&") > 0)
        return {"Double ampersands ('&&') cannot be included in a service name.", false};
    return {};
}

bool registerCategory(const std::string& category) {
    for (size_t i = 0; i < Store::categoryList.size(); ++i) {
        // An existing category returns early, leaving the last selection, the list and the popups
        // as they were.
        if (fw::equalsCI(Store::categoryList[i], category)) return false;
        fw::yieldToEventLoop();
    }
    Store::lastSelectedCategory = category;
    Store::categoryList.push_back(category);
    Module1::sortCategories();
    Module1::rebuildCategoryPopups();
    return true;
}

std::string nowText() {
    return fw::formatHash(fw::totalSeconds());
}

// With a tombstone "Mail" at index 3, adding "mail" stores the service at 3 and returns 3. Without
// any entry of that name, a store of 5 entries returns 5.
int addService(const ServiceValues& values) {
    int reuse = -1;
    for (size_t i = 0; i < storeSize(); ++i) {
        if (fw::equalsCI(Store::serviceNames[i], values.name)) {
            if (!isTombstoneAt(i)) return -1;
            reuse = static_cast<int>(i);
            break;
        }
        fw::yieldToEventLoop();
    }
    const std::string now = nowText();
    if (reuse >= 0) {
        // The use count starts again at 0, so the new service does not inherit that of the removed
        // one.
        putAt(static_cast<size_t>(reuse), values, now, 0);
        return reuse;
    }
    append(values, now);
    return static_cast<int>(storeSize() - 1);
}

// Looks for a clash and for the edited entry in a single pass, then stores the values at k. An
// unchanged name is updated in place, and the pass goes on past k to look for clashes. A changed
// name normally leaves a tombstone at k and appends a new entry.
EditOutcome editService(int32_t& k, const ServiceValues& values) {
    EditOutcome outcome;
    std::string now = nowText();
    // The size is read anew on each round, since entries can be erased or appended meanwhile.
    for (int64_t i = 0; i < static_cast<int64_t>(storeSize()); ++i) {
        const size_t at = static_cast<size_t>(i);
        if (i != k && fw::equalsCI(Store::serviceNames[at], values.name)) {
            if (!isTombstoneAt(at)) {
                outcome.kind = EditOutcome::Kind::NameExists;
                return outcome;
            }
            // The edited entry takes the name in place; the old tombstone goes.
            eraseAt(at);
            // Erasing below k shifts the edited entry down: with the tombstone at 0 and k at 2,
            // the service is now at 1.
            if (i < k) --k;
            break;
        }
        if (i == k && !fw::equalsCI(Store::serviceNames[at], values.name)) {
            // Entries before k have already been compared, so only the later ones remain. This
            // must finish before the rename changes anything, so that a refusal leaves the entry
            // intact.
            for (size_t later = at + 1; later < storeSize(); ++later) {
                if (!isTombstoneAt(later) &&
                    fw::equalsCI(Store::serviceNames[later], values.name)) {
                    outcome.kind = EditOutcome::Kind::NameExists;
                    return outcome;
                }
            }
            // Time may have passed in the yields, so it is taken again; the tombstone and the new
            // entry then share the same moment.
            now = nowText();
            Store::serviceUpdateTimes[at] = "-" + now;
            // Copied before the next line overwrites it; the caller needs it to export the old
            // category.
            outcome.renamedFromCategory = Store::serviceCategories[at];
            Store::serviceCategories[at] = "Deleted";
            append(values, now);
            k = static_cast<int32_t>(storeSize() - 1);
            break;
        }
        fw::yieldToEventLoop();
    }
    // Catches an index that never named an entry, such as the initial -1, before the columns are
    // accessed with it.
    if (k < 0 || static_cast<size_t>(k) >= storeSize()) {
        outcome.kind = EditOutcome::Kind::OutsideStore;
        return outcome;
    }
    const size_t at = static_cast<size_t>(k);
    // An update keeps the use count. After a rename k names the appended entry, whose count is 0.
    putAt(at, values, now, Store::serviceUseCounts[at]);
    return outcome;
}

// The index must be valid, as it is not checked here. The name stays, which is how addService
// later finds the entry to reuse, while the login values and notes are overwritten or emptied.
std::string tombstoneService(int index) {
    const size_t i = static_cast<size_t>(index);
    Store::serviceUpdateTimes[i] = "-" + nowText();
    std::string oldCategory = Store::serviceCategories[i];
    Store::serviceCategories[i] = "Deleted";
    Store::serviceUsernames[i] = "O";
    Store::servicePasswords[i] = "O";
    Store::serviceNotes[i].clear();
    Store::serviceWebAddresses[i].clear();
    return oldCategory;
}

int purgeTombstones() {
    int removed = 0;
    // Backwards, so that each removal leaves the indexes still to visit alone.
    for (size_t i = storeSize(); i-- > 0;) {
        // With 5 entries and tombstones at 1 and 3, index 3 goes first, so the one at 1 has not
        // moved when its turn comes. The result is 2.
        if (isTombstoneAt(i)) {
            eraseAt(i);
            ++removed;
        }
        fw::yieldToEventLoop();
    }
    return removed;
}

bool writeDataFile() {
    // A portable build keeps its data in its own file instead of the account's.
    const fw::FolderItem& file =
        App::portableBuild ? App::portablePrefsFile : Store::accountPrefsFile;
    // The writer answers the empty text for whatever it did not write.
    return !CommonModule::writeEncryptedFile(file,
                                             CommonModule::buildMasterNameValuePairs(
                                                 Store::allCategoriesFilter, Login::masterPassword),
                                             false)
                .empty();
}

void runOnChangeExports(const std::vector<std::string>& categories) {
    // When switched off, ExportedSinceChangeList is left untouched too.
    if (!Store::enableAutoDistribution) return;
    using namespace Distribution;
    for (size_t j = 0; j < ImportExportName.size(); ++j) {
        // Tabs on both sides make only whole names match: "Work" is found in "Home\tWork" but not
        // in "Homework".
        const std::string listed = "\t" + ImportExportCategories[j] + "\t";
        // One flag for all the categories, so a job that lists both the old and the new one still
        // runs once.
        bool concerned = false;
        for (const std::string& c : categories)
            if (fw::inStr(1, listed, "\t" + c + "\t") > 0) concerned = true;
        if (fw::equalsCI(ImportExportType[j], "Export") && concerned) {
            if (fw::equalsCI(ImportExportEvery[j], "OnEveryChange")) {
                runDistributionJobs(static_cast<int>(j), true, false);
            } else if (fw::equalsCI(fw::left(ImportExportEvery[j], 6), "Every ")) {
                // Timed jobs do not run here; only their entry in the list is dropped.
                for (size_t n = 0; n < ExportedSinceChangeList.size(); ++n) {
                    if (fw::equalsCI(ExportedSinceChangeList[n], ImportExportName[j])) {
                        ExportedSinceChangeList.erase(ExportedSinceChangeList.begin() +
                                                      static_cast<ptrdiff_t>(n));
                        // Leaving at once means that n is not used again after the erase has
                        // shifted the list.
                        break;
                    }
                    fw::yieldToEventLoop();
                }
            }
        }
        fw::yieldToEventLoop();
    }
}

}  // namespace Editing
