/*
 * Carries one bookmark import from the file choice to the closing summary. runGuarded parses the
 * whole file before the store is touched, has applyBookmarks append the links, saves, and then
 * reports through the window. Two journals cover different failures: the one in applyBookmarks
 * undoes a failure while links are being added, the one in runGuarded undoes links that were added
 * but could not be saved.
 */
#include "transfer/import/bookmark_import.h"

#include "framework/ci_dictionary.h"
#include "framework/text.h"
#include "store/category_popups.h"
#include "store/service_change_list.h"
#include "store/store_state.h"
#include "transfer/import/import_names.h"
#include "transfer/import/import_save.h"
#include "transfer/import/store_journal.h"
#include "transfer/import/text_import_frame.h"
#include "transfer/import_export_dialog.h"
#include "transfer/import_report.h"
#include "util/error_box.h"
#include "util/guard.h"

namespace Transfer {
namespace {

// A service is one index across eleven parallel arrays, so each array must get exactly one entry
// here; leaving one out would misalign this service and those after it.
void appendBookmark(const std::string& name, const BookmarkLink& link,
                    const std::string& importTime) {
    using namespace Store;
    serviceNames.push_back(name);
    serviceTypes.emplace_back("Username/Password");
    serviceUsernames.emplace_back("NoUsername");
    servicePasswords.emplace_back("NoPassword");
    serviceNotes.emplace_back();
    serviceCategories.emplace_back("Bookmark");
    serviceSubCategories.push_back(link.subCategory);
    serviceWebAddresses.push_back(link.address);
    serviceUpdateTimes.push_back(importTime);
    serviceUseCounts.push_back(0);
    serviceLastUseTimes.push_back(importTime);
}

void applyAll(const std::vector<BookmarkLink>& links, const std::string& importTime,
              BookmarkApplyResult& result) {
    // Maps an address to its service index, for bookmark services only: the same address stored
    // under another category does not make a link a duplicate.
    fw::CIDictionary<int> known;
    for (size_t i = 0; i < Store::serviceWebAddresses.size(); ++i) {
        if (fw::equalsCI(Store::serviceCategories.at(i), "bookmark"))
            known.set(Store::serviceWebAddresses[i], static_cast<int>(i));
    }
    ImportNames names;
    for (const BookmarkLink& link : links) {
        const std::string shown = "Bookmark / " + link.name + " (" + link.address + ")";
        if (known.hasKey(link.address)) {
            Store::ServiceChangeList.push_back("Warning - Duplicate ink (URL): " + shown);
            ++result.duplicates;
            continue;
        }
        const std::string name = names.freeName(link.name);
        appendBookmark(name, link, importTime);
        const int index = static_cast<int>(Store::serviceNames.size() - 1);
        // Registered at once, so that a repeat within the same file is caught too: three links of
        // which two share a new address give two added and one duplicate. The name is registered
        // for the same reason, before the next freeName call.
        known.set(link.address, index);
        names.set(name, index);
        Store::ServiceChangeList.push_back("Service added: " + shown);
        ++result.added;
    }
    // With nothing added the list keeps just its duplicate warnings, without a footer.
    if (result.added >= 1) {
        Store::ServiceChangeList.emplace_back();
        Store::ServiceChangeList.push_back("New services added: " + fw::formatCount(result.added));
        Store::ServiceChangeList.push_back("Services ignored (duplicates): " +
                                           fw::formatCount(result.duplicates));
    }
}

void runGuarded(ImportExportDialog& window, BookmarkFormat format) {
    const bool html = format == BookmarkFormat::WebBookmarks;
    Store::ServiceChangeList.clear();
    std::string text;
    // A URL Manager Pro file is tab text: text files are offered too.
    if (!chooseAndReadImportFile(
            html ? "text/HTML" : "text/plain;text/HTML",
            html ? fw::ByteFallback::Windows1252 : fw::ByteFallback::MacRomanUnlessWindows, text))
        return;
    const std::string importTime = importTimeNow();
    // Reset only after a file was read, so a cancelled choice leaves the window's earlier counts.
    // NewCount is filled in after the save, and therefore stays 0 when the save fails.
    window.RecordsCheckedCount = 0;
    window.NewCount = 0;
    window.UpdatedCount = 0;
    const ParsedBookmarks parsed = html ? parseWebBookmarks(text) : parseURLManagerPro(text);
    // The parsed links own their strings; nothing in them refers to this text.
    text.clear();
    // The links are only appended: a journal of the store before them puts
    // it back.
    const StoreJournal journal;
    const BookmarkApplyResult applied = applyBookmarks(parsed.links, importTime);
    window.RecordsCheckedCount = parsed.recordsChecked;
    // Written before anything is shown, so that a crash before the next edit
    // cannot lose the import; an import that could not be saved is undone
    // and told, and the window stays for another try.
    if (applied.added >= 1 && !saveImportOrUndo(journal)) return;
    window.NewCount = applied.added;

    window.Hide();
    if (int64_t{window.NewCount} + window.UpdatedCount >= 1) {
        Module1::logImportedServices(
            html ? "'Web Bookmark File' import" : "'URL Manager Pro File' import", window.NewCount,
            0);
        Module1::showImportedServices();
    } else {
        CommonModule::showMessage("No services have been added - data already synchronized." +
                                  fw::CR + fw::CR + fw::formatCount(window.RecordsCheckedCount) +
                                  " records checked.");
    }
    // Reached after an import of duplicates alone as well, but not after a failed save.
    Module1::rebuildCategoryPopups();
}

}  // namespace

BookmarkApplyResult applyBookmarks(const std::vector<BookmarkLink>& links,
                                   const std::string& importTime) {
    BookmarkApplyResult result;
    // Taken before the first append, so restore returns to the state at entry. The exception then
    // travels on to the caller, and the partly counted result is lost with it.
    StoreJournal journal;
    try {
        applyAll(links, importTime, result);
    } catch (...) {
        journal.restore();
        throw;
    }
    return result;
}

void runBookmarkImport(ImportExportDialog& window, BookmarkFormat format) {
    Guarded(format == BookmarkFormat::WebBookmarks ? "ImportExportDialog.importAsWebBookmarks"
                                                   : "ImportExportDialog.importAsURLManagerPro",
            [&] { runGuarded(window, format); });
}

}  // namespace Transfer
