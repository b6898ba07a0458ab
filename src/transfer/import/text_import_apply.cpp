/*
 * Writes parsed records into the store's parallel arrays one by one, either over a service of the
 * same name or as a new one at the end. For each record, applyAll files the category, checks the
 * length limits, looks the name up, and then calls overwrite or append and adds a change line.
 * ImportNames is updated after every write, so later records see the services that earlier ones
 * brought. applyTextImport wraps the loop and rolls back through the journal on any exception,
 * which is why the journal must be told of an overwrite before it happens.
 */
#include "transfer/import/text_import_apply.h"

#include <cmath>
#include <unordered_map>

#include "framework/text.h"
#include "portable/portable_merge.h"
#include "store/category_list.h"
#include "store/service_change_list.h"
#include "store/service_store.h"
#include "store/store_state.h"
#include "transfer/import/import_names.h"

namespace Transfer {
namespace {

// Longer than limit characters; a text of no more bytes than that is not.
bool longer(const std::string& text, int64_t limit) {
    // The byte count is tested first because it is cheap. A text of 120 bytes that make up 90
    // characters passes a limit of 100.
    return text.size() > static_cast<size_t>(limit) && fw::len(text) > limit;
}

bool overLimits(const ImportRecord& record) {
    return longer(record.username, 100) || longer(record.password, 1000) ||
           longer(record.webAddress, 500);
}

// ensureCategory's answer for a text does not change during one import
// (categories are only added), so each text is filed once.
class CategoryFiling {
public:
    // The returned reference stays valid while further texts are filed, since unordered_map does
    // not move its elements when it grows.
    const std::string& file(const std::string& text) {
        const auto found = filed_.find(text);
        if (found != filed_.end()) return found->second;
        return filed_.emplace(text, Module1::ensureCategory(text, false)).first->second;
    }

private:
    std::unordered_map<std::string, std::string> filed_;
};

// The record's texts are moved into the store: each is used once.
void overwrite(size_t i, ImportRecord& r, const std::string& category) {
    using namespace Store;
    // Name and update time are copied, not moved, because applyAll still reads both from the
    // record for the name index and the change line.
    serviceNames.at(i) = r.name;
    serviceTypes.at(i) = std::move(r.type);
    serviceUsernames.at(i) = std::move(r.username);
    servicePasswords.at(i) = std::move(r.password);
    serviceNotes.at(i) = std::move(r.notes);
    serviceCategories.at(i) = category;
    serviceSubCategories.at(i) = std::move(r.subCategory);
    serviceWebAddresses.at(i) = std::move(r.webAddress);
    serviceUpdateTimes.at(i) = r.updateTime;
    serviceUseCounts.at(i) = r.useCount;
    serviceLastUseTimes.at(i) = std::move(r.lastUseTime);
}

void append(ImportRecord& r, const std::string& name, const std::string& category) {
    using namespace Store;
    serviceNames.push_back(name);
    serviceTypes.push_back(std::move(r.type));
    serviceUsernames.push_back(std::move(r.username));
    servicePasswords.push_back(std::move(r.password));
    serviceNotes.push_back(std::move(r.notes));
    serviceCategories.push_back(category);
    serviceSubCategories.push_back(std::move(r.subCategory));
    serviceWebAddresses.push_back(std::move(r.webAddress));
    serviceUpdateTimes.push_back(r.updateTime);
    serviceUseCounts.push_back(r.useCount);
    serviceLastUseTimes.push_back(std::move(r.lastUseTime));
}

void applyAll(std::vector<ImportRecord>& records, bool mergesByName, StoreJournal& journal,
              TextApplyResult& result) {
    ImportNames names;
    CategoryFiling categories;
    Module1::reserveServiceRoom(records.size());
    for (ImportRecord& record : records) {
        if (mergesByName && record.name.empty()) {
            result.notImported.add(record.line);
            continue;
        }
        // Filed before the limits are checked, so a record refused for length has its category
        // filed all the same, while one refused for its missing name does not.
        const std::string& category = categories.file(record.category);
        if (overLimits(record)) {
            result.notImported.add(record.line);
            continue;
        }
        if (mergesByName) {
            const int found = names.find(record.name);
            if (found >= 0) {
                const auto i = static_cast<size_t>(found);
                // Signs are dropped on both sides. Over a stored "-500", a record of "600" wins,
                // while "500" and "400" change nothing.
                if (std::fabs(fw::val(record.updateTime)) >
                    std::fabs(fw::val(Store::serviceUpdateTimes.at(i)))) {
                    journal.beforeOverwrite(i);
                    overwrite(i, record, category);
                    // A second record of this name in the same file then finds this index and is
                    // compared with the time just stored.
                    names.set(record.name, found);
                    Store::ServiceChangeList.push_back(serviceChangeLine(
                        "Service updated: ", category, record.name, record.updateTime));
                    ++result.updated;
                    result.notesCut += record.notesCut;
                }
                continue;
            }
        }
        const std::string name =
            mergesByName ? record.name
                         : names.freeName(record.name.empty() ? "Service Name " : record.name);
        // A tombstone is kept, so that the deletion travels on, but it is no
        // service the user gains.
        const bool deletion = fw::val(record.updateTime) < 0;
        const bool notesCut = record.notesCut;
        append(record, name, category);
        // append has just added to every array, so the last index is the new service's.
        names.set(name, static_cast<int>(Store::serviceNames.size() - 1));
        Store::ServiceChangeList.push_back(serviceChangeLine(
            deletion ? "Service deleted: " : "Service added: ", category, name, record.updateTime));
        ++(deletion ? result.deletions : result.added);
        result.notesCut += notesCut;
    }
}

}  // namespace

std::string serviceChangeLine(const char* head, const std::string& category,
                              const std::string& name, const std::string& updateTime) {
    // fabs drops a tombstone's minus sign before the time is turned into text.
    std::string line(head);
    line.append(category).append(" / ").append(name).append(" (");
    line.append(Portable::changeTimeText(std::fabs(fw::val(updateTime)))).append(")");
    return line;
}

TextApplyResult applyTextImport(std::vector<ImportRecord> records, bool mergesByName,
                                StoreJournal& journal) {
    TextApplyResult result;
    try {
        applyAll(records, mergesByName, journal, result);
    } catch (...) {
        // The partial result is dropped with the exception; the store is put back before the
        // caller sees it.
        journal.restore();
        throw;
    }
    return result;
}

}  // namespace Transfer
