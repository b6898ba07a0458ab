// The start-up sequence, run once when the application object opens.
#include "app/startup.h"

#include <memory>
#include <utility>

#include "util/edition.h"
#include "mainwindow/menu_bar.h"
#include "app/monitor_dialog.h"
#include "app/quit_timer.h"
#include "app/start_up_looks.h"
#include "mainwindow/splash_dialog.h"
#include "util/shell_state.h"
#include "delivery/floater_window.h"
#include "framework/clock.h"
#include "framework/date.h"
#include "framework/folders.h"
#include "framework/key_state.h"
#include "framework/named_mutex.h"
#include "framework/text.h"
#include "framework/ui/window_opacity.h"
#include "login/auto_lock_timer.h"
#include "login/master_password_dialog.h"
#include "login/master_password_state.h"
#include "login/master_recovery_user_dialog.h"
#include "mainwindow/main_window.h"
#include "misc/general_message_dialog.h"
#include "misc/news_dialog.h"
#include "platform/process_info.h"
#include "platform/system_information.h"
#include "prefs/preferences_dialog.h"
#include "store/account_file_names.h"
#include "store/category_list.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "styles/button_styles.h"
#include "util/error_box.h"
#include "util/folder_copy.h"
#include "util/guard.h"
#include "util/logs.h"
#include "util/os_check.h"

namespace App {

namespace {

constexpr uint64_t kActivityOptions = 0x00FFFFFF;
constexpr const char* kActivityReason = "Allowing my app to process in the background!";
constexpr const char* kLockName = "Custodex";
constexpr int kAutoLockTimerPeriodMs = 60000;
// Names the preferences folder in Application Support; the same in both
// editions, so Roamdex finds the desktop installation's accounts.
constexpr const char* kProgramIdentifier = "org.custodex.custodex";
constexpr const char* kLegacyPrefsFolder = "Ambiform Custodex 2.x";
constexpr const char* kOldestPrefsFolder = "Ambiform Custodex";
// The notes of named temporary files, kept for the next start's clean-up.
constexpr const char* kTemporaryNotesName = ".PendingTemporaries.txt";

// Step 17's version test: the number after the first "10." of the version
// text (from its third character on when there is none). Linux reads as the
// newer system, which the folder decisions below rely on.
double versionAfterTen(const std::string& version) {
    const int at = fw::inStr(1, version, "10.");
    const std::string rest = at > 0 ? fw::mid(version, at + 3) : fw::mid(version, 3);
    return fw::val(rest);
}

bool isNewerSystem() {
    if (!Module1::isMacOSX()) return true;
    return versionAfterTen(platform::osVersionString()) >= 7;
}

void setWindowTitles() {
    const std::string title = programTitle();
    MasterPasswordDialog_ImplicitInstance().setTitle(title);
    MainWindow_ImplicitInstance().setTitle(title);
    FloaterWindow_ImplicitInstance().setTitle(title);
    MasterRecoveryUserDialog_ImplicitInstance().setTitle(title);
}

// The folders the program writes its files into: the preferences folder
// with the account data files and the settings, the Data folder next to the
// program, and the Backups folder of each; and the temporaries noted
// elsewhere. Known before the start-up has chosen them, so that the lock's
// holder can clean them first.
void removeStaleTemporaries() {
    const std::pair<fw::FolderItem, const char*> places[] = {
        {fw::applicationSupportFolder(), kProgramIdentifier}, {fw::programFolder(), "Data"}};
    for (const auto& [parent, name] : places) {
        if (!parent.isSet()) continue;
        const fw::FolderItem folder = parent.child(name);
        fw::removeStaleTemporaries(folder);
        fw::removeStaleTemporaries(folder.child("Backups"));
    }
    // Those made anywhere else (an export into a team's folder) were noted
    // in the edition's data folder.
    const std::pair<fw::FolderItem, const char*>& own = places[portableBuild ? 1 : 0];
    if (!own.first.isSet()) return;
    const fw::FolderItem notes = own.first.child(own.second).child(kTemporaryNotesName);
    fw::removeNotedTemporaries(notes);
    fw::setTemporaryNotes(notes);
}

// The preferences folder, the main window's property.
fw::FolderItem& prefFolder() {
    return MainWindow_ImplicitInstance().PrefFolderFolderItem;
}

}  // namespace

void choosePreferencesFolder() {
    fw::FolderItem& PrefFolderFolderItem = prefFolder();
    if (!isNewerSystem()) {
        PrefFolderFolderItem = fw::preferencesFolder().child(kLegacyPrefsFolder);
        return;
    }
    const fw::FolderItem machine = fw::machineApplicationSupportFolder().child(kProgramIdentifier);
    const fw::FolderItem user = fw::applicationSupportFolder().child(kProgramIdentifier);
    if (machine.isSet() && user.isSet() && machine.exists() && !user.exists())
        Module1::copyFolder(machine, user);
    PrefFolderFolderItem = fw::applicationSupportFolder().child(kProgramIdentifier);
    if (PrefFolderFolderItem.isSet() && !PrefFolderFolderItem.exists()) {
        const fw::FolderItem legacy = fw::preferencesFolder().child(kLegacyPrefsFolder);
        if (legacy.isSet() && legacy.exists()) Module1::copyFolder(legacy, PrefFolderFolderItem);
    }
}

std::string launchLine() {
    const fw::Date now;
    std::string time = fw::foldCase(now.longTime());
    time = fw::replaceAll(time, " ", "");
    return "Custodex launch date: " + time + " " + now.abbreviatedDate();
}

void openDistributionLog() {
    if (!distributionLogFile.isSet()) return;
    const bool existed = distributionLogFile.exists();
    try {
        distributionLogStream = fw::BinaryStream::openForAppend(distributionLogFile);
    } catch (const fw::FileError& e) {
        // Without a log the program runs on; every log line is dropped.
        distributionLogStream.reset();
        MonitorDialog_ImplicitInstance().WriteMessage(true, std::string("Skipped: ") + e.what());
        return;
    }
    if (existed) Module1::logActivity("");
    Module1::logActivity(launchLine());
}

void fillAccountLists() {
    const fw::FolderItem& PrefFolderFolderItem = prefFolder();
    MasterPasswordDialog& login = MasterPasswordDialog_ImplicitInstance();
    PreferencesDialog& prefs = PreferencesDialog_ImplicitInstance();
    if (PrefFolderFolderItem.isSet()) {
        for (const fw::FolderItem& item : PrefFolderFolderItem.items()) {
            if (!item.exists()) continue;
            const std::optional<std::string> account = Store::accountOfDataFileName(item.name());
            if (!account) continue;
            prefs.UserAccountPopupMenu.AddRow(*account);
            login.UserAccountPopupMenu.AddRow(*account);
        }
    }
    if (portableBuild) login.UserAccountPopupMenu.AddRow("None");
    if (prefs.UserAccountPopupMenu.ListCount() > 0) prefs.UserAccountPopupMenu.setListIndex(0);
}

namespace {

// What a second copy tells before it quits; holder is the name the running
// program wrote into the lock file, empty when it wrote none.
std::string alreadyRunningMessage(const std::string& holder) {
    const std::string me = programTitle();
    if (holder.empty()) return "Custodex or Roamdex is already running.";
    if (holder == me) return holder + " is already running.";
    return holder + " is already running. Quit it before you start " + me + ".";
}

}  // namespace

void Event_Open() {
    const bool ran = Guarded("2", [&] {
        // 1. Background activity, held for the whole run.
        token = platform::NSProcessInfo::processInfo()->beginActivityWithOptions(kActivityOptions,
                                                                                 kActivityReason);
        // 2. Quit timer.
        quitTimer = std::make_unique<QuitTimerClass>();
        isOtherInstanceRunning = false;
        // 3. Single instance: one lock for both editions. A second copy
        // tells which program holds it and quits 100 ms later. A lock file
        // that cannot be used is no other copy: the user is told why the
        // program cannot start, and it quits.
        CXMutex = std::make_unique<fw::NamedMutex>(kLockName);
        try {
            if (!CXMutex->TryEnter()) {
                isOtherInstanceRunning = true;
                CommonModule::showMessage(alreadyRunningMessage(CXMutex->otherHolder()));
                quitTimer->setMode(fw::Timer::Mode::Single);
                return true;
            }
            CXMutex->setHolderName(programTitle());
        } catch (const fw::LockFileError& e) {
            CommonModule::showMessage(programTitle() + " cannot start: its lock file \"" +
                                      e.path() + "\" could not be used (" + e.reason() + ").");
            quitTimer->setMode(fw::Timer::Mode::Single);
            return true;
        }
        // Only the lock's holder: another copy's save may be under way.
        removeStaleTemporaries();
        // 4.-5. Constants (their values are fixed at definition) and heights.
        PathSeparator = ":";
        logLineEnd = fw::LF;
        useFloaterWindow = true;
        mainWindowExpandedHeight = MainWindow_ImplicitInstance().Height();
        mainWindowCollapsedHeight = 64;
        // 6.-7. The system.
        osName = platform::osVersionString();
        if (fw::equalsCI(fw::left(osName, 8), "Mac OS X")) osName = "Mac OS X";
        if (!fw::ui::windowsCanBeTranslucent()) {
            PreferencesDialog& prefs = PreferencesDialog_ImplicitInstance();
            prefs.TransparencySlider.setVisible(false);
            prefs.TransparencyTitleText.setVisible(false);
        }
        // 8. Categories.
        startupTicks = fw::ticks();
        Module1::addBuiltInCategories();
        // 9.-10. Program folders next to the program.
        const fw::FolderItem program = fw::programFolder();
        dataFolder = program.child("Data");
        skinsFolder = program.child("Skins");
        userManualFile = program.child("User_Manual").child("contents.html");
        if (portableBuild) {
            if (dataFolder.isSet() && !dataFolder.exists()) dataFolder.createAsFolder();
            MasterPasswordDialog_ImplicitInstance().UserNameTitleText.setText("Sync To Username:");
        }
        if (skinsFolder.isSet() && skinsFolder.exists()) {
            buttonSetsFolder = skinsFolder.child("Button_Sets");
            Module1::loadButtonStyles();
        }
        // 12.-13. Auto-lock (the timer object is never switched on: the
        // one-second timer locks against the deadline) and the store's start
        // values.
        Login::autoLockTimer = std::make_unique<AutoLockTimerClass>();
        Login::autoLockTimer->setPeriod(kAutoLockTimerPeriodMs);
        Login::autoLockTimer->setMode(fw::Timer::Mode::Off);
        Login::autoLockTime = 0;
        Store::prefDict = fw::TextDictionary();
        Store::currentUserName = "Default";
        // 14.-15. Activity monitor when Control and Shift are held.
        monitorEnabled = false;
        if (fw::controlKey() && fw::shiftKey()) {
            monitorEnabled = true;
            MonitorDialog& monitor = MonitorDialog_ImplicitInstance();
            monitor.Show();
            monitor.MsgField.setText("");
        }
        MonitorDialog_ImplicitInstance().WriteMessage(false, "Detected OS: " + osName);
        isVista = fw::inStr(1, osName, "Vista") > 0;
        // 16. Titles and text sizes.
        setWindowTitles();
        Module1::setControlFontSizes();
        Module1::adjustPopupMenuHeights();
        isCustomQuitImmediately = false;
        // 17.-19. The preferences folder.
        choosePreferencesFolder();
        fw::FolderItem& PrefFolderFolderItem = prefFolder();
        isPrefFolderAvailable = PrefFolderFolderItem.isSet() && PrefFolderFolderItem.exists();
        Store::readPrefsSequentially = false;
        if (!portableBuild && !isPrefFolderAvailable) {
            PrefFolderFolderItem.createAsFolder();
            const fw::FolderItem oldest = fw::preferencesFolder().child(kOldestPrefsFolder);
            if (oldest.exists()) {
                Store::readPrefsSequentially = true;
                const fw::FolderItem oldFile = oldest.child("Prefs.txt");
                if (oldFile.exists()) oldFile.copyFileTo(PrefFolderFolderItem.child("Prefs.txt"));
            }
        }
        // 20.-21.
        Store::cxServerPrefsFile = PrefFolderFolderItem.child("CXServer.txt");
        if (!portableBuild) PreferencesDialog_ImplicitInstance().AutoSyncCheckBox.setVisible(false);
        // Roamdex's accounts are the desktop installation's: it adds and
        // deletes none.
        if (portableBuild)
            PreferencesDialog_ImplicitInstance().UserAccountGroupBox.setEnabled(false);
        // 22. The ready point.
        startupMayProceed = true;
        // 23. Splash.
        SplashDialog& splash = SplashDialog_ImplicitInstance();
        splash.VersionText.setText("v" + programVersion);
        splash.Show();
        splash.VersionText.Refresh();
        splash.StatusText.Refresh();
        splashStartTicks = fw::ticks();
        // 24.-27. The data location.
        const fw::FolderItem data = portableBuild ? dataFolder : PrefFolderFolderItem;
        newsFile = data.child("News.txt");
        Store::importExportPrefsFile = data.child("ImportExportPrefs.txt");
        distributionLogFile = data.child("DistributionLog.txt");
        Store::backupsFolder = data.child("Backups");
        // The stored news goes into the news window, which stays hidden.
        NewsDialog& news = NewsDialog_ImplicitInstance();
        news.processNewsFile(news.loadNewsFile(), false);
        if (Store::backupsFolder.isSet() && !Store::backupsFolder.exists())
            Store::backupsFolder.createAsFolder();
        openDistributionLog();
        // 28.-32.
        MainWindow_ImplicitInstance().VersionText.setText("v" + programVersion);
        generalMessageWindow = &GeneralMessageDialog_ImplicitInstance();
        fillAccountLists();
        accountSyncTimeStamps = fw::CIDictionary<double>();
        accountSyncTimeStamps.set("Default", 0);
        // 33. A document event that came too early.
        if (NewDocumentEventPending)
            Event_NewDocument();
        else if (OpenDocumentEventPending)
            Event_OpenDocument(ItemStore);
        return true;
    });
    // 34. Every finished path ends here, the refused start too.
    if (ran) Menu_ImplicitInstance().removeMenu("CXServerMenu");
}

}  // namespace App
