/*
 * Reports a finished import in two ways: as entries in the activity log and as a modal summary
 * window. The log part takes its counts as arguments, while the window part reads them from the
 * import/export window; both list Store::ServiceChangeList, so counts and list must be complete
 * before either is called. The window gets its title and message through two Module1 variables
 * that SyncInfoDialog reads when it opens.
 */
#include "transfer/import_report.h"

#include "framework/date.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "login/auto_lock.h"
#include "login/master_password_state.h"
#include "misc/general_message_dialog.h"
#include "store/service_change_list.h"
#include "transfer/import_export_dialog.h"
#include "transfer/sync_info_window.h"
#include "util/guard.h"
#include "util/logs.h"
#include "util/shell_state.h"

namespace Module1 {
namespace {

// "3:45:12pm": the long time lowered, its blanks removed (it is ASCII).
std::string compactTime(const fw::Date& date) {
    std::string text;
    for (char c : date.longTime()) {
        if (c == ' ') continue;
        // Only ASCII capitals are shifted: 'P' is 80, and 80 + 32 gives 'p'.
        text += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    }
    return text;
}

}  // namespace

void logImportedServices(const std::string& source, int32_t added, int32_t updated) {
    Guarded("Module1.logImportedServices", [&] {
        const fw::Date now;
        logActivity("");
        logActivity(source + " completed at " + compactTime(now) + " " + now.abbreviatedDate() +
                    " (" + fw::formatCount(added) + " added, " + fw::formatCount(updated) +
                    " updated)");
        std::string changes;
        // The separator goes before each line but the first, so three changes get two separators
        // and no trailing one; an empty list still logs an empty entry.
        for (size_t i = 0; i < Store::ServiceChangeList.size(); ++i) {
            if (i > 0) changes += App::logLineEnd;
            changes += Store::ServiceChangeList[i];
        }
        logActivity(changes);
    });
}

void showImportedServices(const std::string& notice) {
    Guarded("Module1.showImportedServices", [&] {
        Login::isLoginPending = true;
        Login::DialogOpen = true;
        const ImportExportDialog& counters = ImportExportDialog_ImplicitInstance();
        messageWindowTitle = "Import Complete";
        messageWindowText = "The following changes have been made:" + fw::CR + fw::CR +
                            "Services added: " + fw::formatCount(counters.NewCount) + fw::CR +
                            "Services updated: " + fw::formatCount(counters.UpdatedCount) + fw::CR;
        // The counts already end with a CR, so the leading one here sets the notice off by an
        // empty line.
        if (!notice.empty()) messageWindowText += fw::CR + notice + fw::CR;

        SyncInfoWindow summary;
        summary->open();
        for (const std::string& line : Store::ServiceChangeList) {
            summary->ServiceChangeListBox.AddRow(line);
            fw::yieldToEventLoop();
        }
        summary->DisclosureTriangle1.setValue(false);
        summary->setHeight(SyncInfoDialog::kFoldedHeight);
        summary->ShowModal();

        Login::DialogOpen = false;
        resetAutoLockDeadline();
    });
}

}  // namespace Module1
