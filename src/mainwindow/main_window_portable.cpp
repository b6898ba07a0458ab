// The main window's portable store and the portable edition's merge with a
// desktop account: the store's operations, the merge with its progress on the
// splash window, and the change summary.
#include <memory>
#include <string>
#include <utility>

#include "crypto/file_ciphers.h"
#include "crypto/frame_decipher_stream.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "mainwindow/main_window.h"
#include "mainwindow/splash_dialog.h"
#include "misc/general_message_dialog.h"
#include "portable/desktop_sync.h"
#include "portable/portable_merge.h"
#include "portable/portable_store.h"
#include "store/service_change_list.h"
#include "store/store_state.h"
#include "transfer/sync_info_dialog.h"
#include "transfer/sync_info_window.h"
#include "util/guard.h"
#include "util/logs.h"
#include "util/shell_state.h"
#include "util/splash_wait.h"

namespace {

// The merge's progress on the splash window; its diagnostic lines go to the
// activity monitor with show false, so they are never shown.
class SplashMergeDisplay : public Portable::MergeDisplay {
public:
    // Asked of the window on each call and not kept in a flag, so the answer stays right after
    // waitAndHideSplash has hidden it.
    bool splashVisible() override { return SplashDialog_ImplicitInstance().Visible(); }
    void setStatus(const std::string& text) override {
        fw::ui::Label& status = SplashDialog_ImplicitInstance().StatusText;
        status.setText(text);
        // Repaints at once, so the new status does not have to wait for the event loop while the
        // merge is at work.
        status.Refresh();
    }
    void setProgress(int value) override {
        fw::ui::ProgressBar& bar = SplashDialog_ImplicitInstance().LoadingProgressBar;
        bar.setValue(value);
        bar.Refresh();
    }
    void waitAndHideSplash() override {
        // The wait comes first, to leave the last status on screen for a moment before the window
        // goes.
        Module1::waitTicksAfter();
        SplashDialog_ImplicitInstance().Hide();
    }
    void diagnostic(std::string_view head, std::string_view detail) override {
        Module1::writeMonitorMessage(false, std::string(head) + std::string(detail));
    }
};

}  // namespace

namespace Portable {

// Lets code in Portable reach the main window's store without handling the window itself. The
// window's three output arguments are gathered into one LoadResult.
LoadResult loadDesktopStore(const std::string& text, const std::string& password) {
    LoadResult result;
    MainWindow_ImplicitInstance().loadPortableNameValuePairs(text, password, result.found,
                                                             result.count, result.vaultOpened);
    return result;
}

bool mergeWithDesktopStore() {
    return MainWindow_ImplicitInstance().syncMasterAndPortableServices();
}

}  // namespace Portable

void MainWindow::loadPortableNameValuePairs(std::string text, const std::string& password,
                                            bool& found, int32_t& count, bool& vaultOpened) {
    // The load fills a local result, and the outputs are assigned after the guarded block. A
    // caller therefore gets this load's values, not what its variables held before.
    Portable::LoadResult result;
    Guarded("MainWindow.loadPortableNameValuePairs", [&] {
        // The text is moved on, as a whole store can be large and is not needed here again.
        Portable::loadNameValuePairs(PortablePrefName, std::move(text), password, result);
    });
    found = result.found;
    count = result.count;
    vaultOpened = result.vaultOpened;
}

// Reads one layer in one of two ways: decrypted whole and then parsed, or parsed from a stream
// while it is being decrypted. The return value tells whether there was a layer to read; what was
// in it comes back through the outputs.
bool MainWindow::loadPortableDataLayer(std::string data, bool base64, const std::string& password,
                                       bool& found, int32_t& count, bool& vaultOpened) {
    // A few hundred KB are read sooner than two threads start.
    constexpr size_t kStreamedLayerBytes = 256 * 1024;
    std::string older;
    std::unique_ptr<CommonModule::FrameDecipherStream> layer;
    // The size is that of data as passed, before any base64 decoding: 262,143 bytes are decrypted
    // whole, 262,144 are offered to the stream. In base64 the latter stand for about 196,608
    // bytes.
    if (data.size() < kStreamedLayerBytes) {
        older = CommonModule::decryptPreferences(data, base64);
    } else {
        layer = Guarded("CommonModule.decryptPreferences", [&] {
            return CommonModule::streamPreferences(std::move(data), base64, older);
        });
    }
    // No stream means that data was small or that streamPreferences returned none. In both cases
    // older holds the whole text, if there is any.
    if (!layer) {
        // Nothing was decrypted: the method returns false and leaves the three outputs untouched.
        if (older.empty()) return false;
        loadPortableNameValuePairs(std::move(older), password, found, count, vaultOpened);
        return true;
    }
    Portable::LoadResult result;
    // Starts as false, so a load that breaks off inside the guard is not reported as done.
    bool loaded = false;
    Guarded("MainWindow.loadPortableNameValuePairs", [&] {
        // The stream is read during this call, so layer has to stay alive until it returns.
        loaded = Portable::loadStreamedNameValuePairs(PortablePrefName, *layer, password, result);
    });
    found = result.found;
    count = result.count;
    vaultOpened = result.vaultOpened;
    return loaded;
}

std::string MainWindow::getPortablePrefValue(const std::string& key) {
    return Guarded("MainWindow.getPortablePrefValue",
                   [&] { return Portable::valueOf(PortablePrefName, key); });
}

bool MainWindow::syncMasterAndPortableServices() {
    return Guarded("MainWindow.syncMasterAndPortableServices", [&] {
        SplashMergeDisplay display;
        const Portable::MergeCounts counts =
            Portable::mergeStores(Store::prefDict, PortablePrefName, display);
        // A merge that changed nothing shows no report. One added service is enough to open it,
        // with the other five counts at zero.
        if (counts.total() >= 1)
            showNewAndUpdatedServices(counts.portableAdded, counts.portableUpdated,
                                      counts.portableDeleted, counts.desktopAdded,
                                      counts.desktopUpdated, counts.desktopDeleted);
        // Tells that the merge ran to its end, not that it changed something.
        return true;
    });
}

void MainWindow::setPortablePrefValue(const std::string& key, const std::string& value) {
    Portable::setPortableValue(PortablePrefName, key, value);
}

void MainWindow::appendPortablePrefValue(const std::string& key, const std::string& value) {
    Portable::appendPortableValue(PortablePrefName, key, value);
}

// The master variants write to Store::prefDict and the portable ones to PortablePrefName;
// otherwise the calls look alike, so check the target when picking one.
void MainWindow::appendMasterPrefValue(const std::string& key, const std::string& value) {
    Portable::appendMasterValue(Store::prefDict, key, value);
}

void MainWindow::setMasterPrefValue(const std::string& key, const std::string& value) {
    Portable::setMasterValue(Store::prefDict, key, value);
}

void MainWindow::copyPortableToMasterPrefs() {
    Guarded("9", [&] { Portable::copyStoreToPrefDict(PortablePrefName); });
}

// Works in the opposite direction to copyPortableToMasterPrefs: here the portable store is the one
// written to.
void MainWindow::replacePortableWithMasterServiceInfo() {
    Portable::writeServiceStoreInto(PortablePrefName);
}

// The six counts share one type, so the compiler will not notice two swapped arguments. They run
// added, updated, deleted, first for portable and then for desktop.
void MainWindow::showNewAndUpdatedServices(int32_t portableAdded, int32_t portableUpdated,
                                           int32_t portableDeleted, int32_t desktopAdded,
                                           int32_t desktopUpdated, int32_t desktopDeleted) {
    Guarded("MainWindow.showNewAndUpdatedServices", [&] {
        // The message window's own line end, as every message text has it
        // (the logs' line end is the system's).
        const std::string& end = fw::CR;
        std::string message =
            "The portable and desktop versions of Custodex have been "
            "synchronized." +
            end + end + "The following changes have been made:" + end + end;
        // The order here is the order in the message. Zero counts are listed too, so the report
        // has six lines whatever changed.
        const std::pair<const char*, int32_t> lines[] = {
            {"Portable services added: ", portableAdded},
            {"Portable services updated: ", portableUpdated},
            {"Portable services deleted: ", portableDeleted},
            {"Desktop services added: ", desktopAdded},
            {"Desktop services updated: ", desktopUpdated},
            {"Desktop services deleted: ", desktopDeleted}};
        for (const auto& [label, count] : lines)
            message += label + fw::formatCount(count) + end;
        // Title and text are set before the window is made, so they are in place when it opens.
        Module1::messageWindowTitle = "Synchronization Complete";
        Module1::messageWindowText = message;

        // A window of its own for this report; its close ends it.
        SyncInfoWindow summary;
        summary->open();
        for (const std::string& line : Store::ServiceChangeList) {
            summary->ServiceChangeListBox.AddRow(line);
            // Yields after each row, so a long change list does not stop the program from
            // responding while it is filled.
            fw::yieldToEventLoop();
        }
        // The closed triangle and the folded height belong together; changing one alone would
        // leave the triangle out of step with the window's size.
        summary->DisclosureTriangle1.setValue(false);
        summary->setHeight(SyncInfoDialog::kFoldedHeight);
        // Comes last because it blocks until the window is closed: rows and height must be ready
        // by then.
        summary->ShowModal();
    });
}
