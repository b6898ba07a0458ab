/*
 * Runs a text import from the open dialog to the final report. runTextImport puts the guard around
 * runGuarded, which reads the file, has the given parse function turn it into records, applies
 * them, saves, and then picks one of three messages. The steps between apply and save share one
 * StoreJournal, so a failed save can still be undone. Differences between the formats come from
 * the kMembers table, apart from the counter reset for a refused titled file. The window's three
 * counters are reset before the apply step and filled in as the stages succeed.
 */
#include "transfer/import/text_import_frame.h"

#include <cmath>
#include <optional>

#include "framework/date.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/text_file_reader.h"
#include "mainwindow/main_window.h"
#include "store/category_popups.h"
#include "store/service_change_list.h"
#include "transfer/import/import_save.h"
#include "transfer/import/text_import_apply.h"
#include "transfer/import_export_dialog.h"
#include "transfer/import_report.h"
#include "util/error_box.h"
#include "util/file_types.h"
#include "util/guard.h"

namespace Transfer {
namespace {

using fw::ByteFallback;

// The members, by TextFormat.
const TextImportMember kMembers[] = {
    {"ImportExportDialog.importAsCXText", "text/plain", ByteFallback::Windows1252,
     "'Custodex (tab-text)' import", "Error in Custodex data file.", true, true, true, true},
    {"ImportExportDialog.importAsPWText", "text/plain", ByteFallback::MacRomanUnlessWindows,
     "'PasswordWallet (tab-text)' import", "Error in PasswordWallet data file.", false, true, false,
     false},
    {"ImportExportDialog.importAsCustomText", "text/plain;text/csv", ByteFallback::Windows1252,
     "'Custom (csv, tab-text)' import", "Error in import data file.", false, false, false, false},
    {"ImportExportDialog.importAsTitledCustomText", "text/plain;text/csv",
     ByteFallback::Windows1252, "'Custom (csv, tab-text)' import", "Error in import data file.",
     false, false, false, false},
    {"ImportExportDialog.importAsWCText", "text/plain", ByteFallback::MacRomanUnlessWindows,
     "'Web Confidential (tab-text)' import", "Error in Web Confidential data file.", false, true,
     false, false},
};

// The notice is set off by a blank line; without one the message stays as it is.
std::string withNotice(std::string text, const std::string& notice) {
    if (!notice.empty()) text += fw::CR + fw::CR + notice;
    return text;
}

// What the import could not take whole: the lines it left out, then the
// services whose notes it cut to the store's limit.
std::string noticeOf(const LinesNotImported& notImported, int32_t notesCut) {
    std::string notice = linesNotImportedText(notImported);
    if (notesCut > 0) {
        if (!notice.empty()) notice += fw::CR;
        notice += "Services whose notes were cut to 5000 characters: " + fw::formatCount(notesCut);
    }
    return notice;
}

void runGuarded(ImportExportDialog& window, TextFormat format, const TextParse& parse) {
    const TextImportMember& member = textImportMember(format);
    // Emptied before the dialog opens, so a cancelled import leaves the list empty too. The
    // journal below copies the list in this state, and an undo brings it back empty.
    Store::ServiceChangeList.clear();
    std::string text;
    if (!chooseAndReadImportFile(member.fileTypes, member.fallback, text)) return;
    // Taken once, so all records that need the import's time get the same one.
    const std::string importTime = importTimeNow();
    ParsedTextImport parsed = parse(text, importTime);
    // The records own their strings, so the file's text can be let go before the store grows.
    text.clear();
    if (!parsed.refusal.empty()) {
        // The titles are read after the counters are set; the header before.
        if (format == TextFormat::TitledCustom) {
            window.RecordsCheckedCount = 0;
            window.NewCount = 0;
            window.UpdatedCount = 0;
        }
        CommonModule::showMessage(parsed.refusal);
        return;
    }

    window.RecordsCheckedCount = 0;
    window.NewCount = 0;
    window.UpdatedCount = 0;
    // Has to be made before the first store change and live until the save is through, as both the
    // apply step and the save undo through it.
    StoreJournal journal;
    const TextApplyResult applied =
        applyTextImport(std::move(parsed.records), member.mergesByName, journal);
    window.RecordsCheckedCount = parsed.recordsChecked;
    // Written before anything is shown, so that a crash before the next edit
    // cannot lose the import; an import that could not be saved is undone
    // and told, and the window stays for another try.
    if ((member.savesDataFile ||
         int64_t{applied.added} + applied.updated + applied.deletions > 0) &&
        !saveImportOrUndo(journal))
        return;
    // Reached only once any needed save has succeeded; after a failed one both counters stay at
    // zero.
    window.NewCount = applied.added;
    window.UpdatedCount = applied.updated;
    LinesNotImported notImported = parsed.notImported;
    // Both stages leave lines out: the parser for a wrong field count, the apply step for a
    // missing name or a text over its limit.
    notImported.add(applied.notImported);
    const std::string notice = noticeOf(notImported, applied.notesCut);

    if (member.hidesBeforeError) window.Hide();
    // One added or updated service is enough for the report, even if the file was malformed; the
    // lines left out then show in the notice. Appended tombstones are not part of this sum.
    if (int64_t{window.NewCount} + window.UpdatedCount >= 1) {
        window.Hide();
        Module1::logImportedServices(member.logSource, window.NewCount, window.UpdatedCount);
        Module1::showImportedServices(notice);
    } else if (parsed.malformed) {
        CommonModule::showMessage(withNotice(
            member.errorTitle + fw::CR + fw::CR + fw::formatCount(double(parsed.expectedCount)) +
                " fields expected, but " + fw::formatCount(double(parsed.lastFieldCount)) +
                " fields found.",
            notice));
    } else {
        window.Hide();
        CommonModule::showMessage(withNotice(
            "No services have been added or updated - data already synchronized." + fw::CR +
                fw::CR + fw::formatCount(window.RecordsCheckedCount) + " records checked.",
            notice));
    }

    // Runs after all three messages, but not after a cancelled dialog, a refused file or a failed
    // save, which return earlier.
    Module1::rebuildCategoryPopups();
    if (member.refreshesMainWindow) {
        MainWindow& main = MainWindow_ImplicitInstance();
        main.rebuildServiceMenu();
        main.changeServiceLabels();
        main.copyPopupsToFloater();
    }
}

}  // namespace

const TextImportMember& textImportMember(TextFormat format) {
    // The enum value is the index, without a range check, so the table's entries must keep the
    // order of TextFormat and a new format needs its entry at the matching place.
    return kMembers[static_cast<int>(format)];
}

std::string importTimeNow() {
    // Rounded down, so the time never lies ahead of the clock: 1000.9 seconds become 1000.
    return fw::formatHash(std::floor(fw::Date().totalSeconds()));
}

bool chooseAndReadImportFile(const char* fileTypes, fw::ByteFallback fallback, std::string& text) {
    fw::FileDialogOptions options;
    FileTypes::filterDialog(options, fileTypes);
    options.allFiles = true;
    const std::optional<fw::FolderItem> chosen = fw::dialogs().chooseFileToOpen(options);
    if (!chosen) return false;
    fw::TextFileRead read = fw::readTextFile(*chosen, fallback);
    if (read.status == fw::TextFileRead::Status::TooLarge) {
        CommonModule::showMessage("The file is larger than 64 MB and cannot be imported.");
        return false;
    }
    // Other read failures end the import without a message from here. The caller's text is
    // assigned only after a successful read.
    if (read.status != fw::TextFileRead::Status::Read) return false;
    text = std::move(read.text);
    return true;
}

void runTextImport(ImportExportDialog& window, TextFormat format, const TextParse& parse) {
    // An exception from the apply step arrives here after the journal has already put the store
    // back.
    Guarded(textImportMember(format).label, [&] { runGuarded(window, format, parse); });
}

}  // namespace Transfer
