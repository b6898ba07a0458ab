// Shared by the tests of the master store text, the loader, the version-1.0
// reader, the vault open and the defaults: a recorder of every window write
// those routines make (with the reads a test sets), and a fixture that starts
// each test from one clean program-wide state, a test clock and a user who
// may see no message box at all.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "util/shell_state.h"
#include "framework/clock.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "store/main_window_in_use.h"
#include "store/online_sync_state.h"
#include "store/preferences_state.h"
#include "store/service_record.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_controls.h"
#include "store/store_state.h"
#include "support/recording_interaction.h"

namespace loadtest {

// Logs each write as "name value" (or "name" alone) in call order; reads
// answer from the public fields. Installs itself for its lifetime.
class LoadControlsRecorder : public Store::StoreControls {
public:
    // The previous controls are kept and put back by the destructor, so recorders that overlap
    // must end in the reverse order of their creation.
    LoadControlsRecorder() : previous_(Store::setStoreControls(this)) {}
    ~LoadControlsRecorder() override { Store::setStoreControls(previous_); }
    // A copy would hold the same previous controls and put them back when it ended, while the
    // original was still meant to be recording.
    LoadControlsRecorder(const LoadControlsRecorder&) = delete;
    LoadControlsRecorder& operator=(const LoadControlsRecorder&) = delete;

    // Answers for the screen size reads. A test that needs a window to fall outside the screen can
    // lower these before it calls the loader.
    int screenWidth = 1920, screenHeight = 1080;
    bool splashShown = false, loginShown = false, recoveryShown = false;
    // The size of this list is the row count and its index is the row number, so the two reads
    // cannot disagree.
    std::vector<std::string> syncTimeRows;
    std::string categoryText, serviceText;
    // Called with each write's log line before it is logged; may throw.
    std::function<void(const std::string&)> onWrite;
    // Grows for the life of the recorder. A test that cares about one step clears it just before
    // that step.
    std::vector<std::string> log;

    // Whether a line was logged, and how many lines begin with a prefix.
    bool wrote(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    // A short prefix covers several controls: "setMainWindow" counts both "setMainWindowLeft 300"
    // and "setMainWindowTop 310".
    int countStartingWith(const std::string& prefix) const {
        return static_cast<int>(std::count_if(
            log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    // Uses the same prefix test as countStartingWith and keeps call order, so a test can check the
    // values written as well as their number.
    std::vector<std::string> linesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    // Sets the inherited position directly instead of through the setters, so preparing a test
    // leaves no line in the log.
    void placeLoginWindow(int left, int top) {
        places_.loginLeft = left;
        places_.loginTop = top;
    }
    // Reads the inherited position, which shows where the window ended up, while the log shows the
    // writes that led there.
    int floaterLeft() const { return places_.floaterLeft; }
    int floaterTop() const { return places_.floaterTop; }

    int screenAvailableWidth() override { return screenWidth; }
    int screenAvailableHeight() override { return screenHeight; }
    bool splashVisible() override { return splashShown; }
    bool loginWindowVisible() override { return loginShown; }
    bool recoveryWindowVisible() override { return recoveryShown; }
    int syncTimeRowCount() override { return static_cast<int>(syncTimeRows.size()); }
    // A row outside the list, a negative one included, throws std::out_of_range instead of giving
    // an empty text.
    std::string syncTimeRowText(int row) override { return syncTimeRows.at(row); }
    std::string categoryPopupText() override { return categoryText; }
    std::string servicePopupText() override { return serviceText; }

    // The position setters log first and then call the base class, so that later reads of the
    // position still work. If onWrite throws, the base call is never reached and the position
    // stays as it was.
    void setMainWindowLeft(int v) override {
        put("setMainWindowLeft", v);
        StoreControls::setMainWindowLeft(v);
    }
    void setMainWindowTop(int v) override {
        put("setMainWindowTop", v);
        StoreControls::setMainWindowTop(v);
    }
    void setAddWindowLeft(int v) override {
        put("setAddWindowLeft", v);
        StoreControls::setAddWindowLeft(v);
    }
    void setAddWindowTop(int v) override {
        put("setAddWindowTop", v);
        StoreControls::setAddWindowTop(v);
    }
    void setLoginWindowLeft(int v) override {
        put("setLoginWindowLeft", v);
        StoreControls::setLoginWindowLeft(v);
    }
    void setLoginWindowTop(int v) override {
        put("setLoginWindowTop", v);
        StoreControls::setLoginWindowTop(v);
    }
    void setFloaterWindowLeft(int v) override {
        put("setFloaterWindowLeft", v);
        StoreControls::setFloaterWindowLeft(v);
    }
    void setFloaterWindowTop(int v) override {
        put("setFloaterWindowTop", v);
        StoreControls::setFloaterWindowTop(v);
    }
    // Writes without a value are logged as the bare name, with no blank after it.
    void rebuildServiceMenu() override { put("rebuildServiceMenu"); }
    void changeServiceLabels() override { put("changeServiceLabels"); }
    void copyPopupsToFloater() override { put("copyPopupsToFloater"); }
    void startLoginMoveTimer() override { put("startLoginMoveTimer"); }
    void setRecoveryButtonVisible(bool v) override { put("setRecoveryButtonVisible", v); }
    void setUserAccountPopupEnabled(bool v) override { put("setUserAccountPopupEnabled", v); }
    void setLoginProgressValue(int v) override { put("setLoginProgressValue", v); }
    void setLoginProgressVisible(bool v) override { put("setLoginProgressVisible", v); }
    void setRecoveryStatusText(const std::string& v) override { put("setRecoveryStatusText", v); }
    void setQuestionFieldText(const std::string& v) override { put("setQuestionFieldText", v); }
    void setAnswerFieldText(const std::string& v) override { put("setAnswerFieldText", v); }
    void clearQuestionAnswerList() override { put("clearQuestionAnswerList"); }
    // Both texts go into one line with a bar between them: "Pet" and "Rex" give
    // "addQuestionAnswerRow Pet|Rex".
    void addQuestionAnswerRow(const std::string& q, const std::string& a) override {
        put("addQuestionAnswerRow", q + "|" + a);
    }
    void setSplashStatusText(const std::string& v) override { put("setSplashStatusText", v); }
    void setSplashProgressValue(int v) override { put("setSplashProgressValue", v); }
    void selectSkinRow(int v) override { put("selectSkinRow", v); }
    void setPasswordGeneratorRadio(const std::string& v) override {
        put("setPasswordGeneratorRadio", v);
    }
    void setPasswordSizeFieldText(const std::string& v) override {
        put("setPasswordSizeFieldText", v);
    }
    void setTransferTypeRadio(const std::string& v) override { put("setTransferTypeRadio", v); }
    void setTimedPasteFieldText(const std::string& v) override { put("setTimedPasteFieldText", v); }
    void setAutoEnterKeyPressCheckBox(bool v) override { put("setAutoEnterKeyPressCheckBox", v); }
    void selectButtonStyleRow(const std::string& v) override { put("selectButtonStyleRow", v); }
    void setTransparencySlider(int v) override { put("setTransparencySlider", v); }
    void setEnableAutoDistributionCheckBox(bool v) override {
        put("setEnableAutoDistributionCheckBox", v);
    }
    void setGetNewsOnLaunchCheckBox(bool v) override { put("setGetNewsOnLaunchCheckBox", v); }
    void setOnlineSyncUsernameField(const std::string& v) override {
        put("setOnlineSyncUsernameField", v);
    }
    void setOnlineSyncPasswordField(const std::string& v) override {
        put("setOnlineSyncPasswordField", v);
    }
    void setOnlineEncryptPasswordField(const std::string& v) override {
        put("setOnlineEncryptPasswordField", v);
    }
    void setSyncEveryDayCheckBox(bool v) override { put("setSyncEveryDayCheckBox", v); }
    void selectSyncTimeRow(int v) override { put("selectSyncTimeRow", v); }

private:
    void put(const std::string& name) { record(name); }
    void put(const std::string& name, int value) { record(name + " " + std::to_string(value)); }
    // Without this overload a bool would be promoted to int and logged as 1 or 0 instead of true
    // or false.
    void put(const std::string& name, bool value) { record(name + (value ? " true" : " false")); }
    // An empty value still leaves the blank after the name, so clearing a field is logged as
    // "setQuestionFieldText " and an exact comparison must include that blank.
    void put(const std::string& name, const std::string& value) { record(name + " " + value); }
    // A string literal converts to bool more readily than to std::string, so without this overload
    // put("name", "text") would log "name true".
    void put(const std::string& name, const char* value) { put(name, std::string(value)); }
    // The one place where lines enter the log. A throw from onWrite leaves the line out, so the
    // log then ends with the last write that succeeded.
    void record(const std::string& line) {
        if (onWrite) onWrite(line);
        log.push_back(line);
    }

    // Declared after the other fields, so they are already constructed when its initializer
    // installs this object as the current controls.
    Store::StoreControls* previous_;
};

// The preference controls, whose writes tell whether the preference block ran.
inline const std::vector<std::string> kPreferenceControls = {"setPasswordGeneratorRadio",
                                                             "setPasswordSizeFieldText",
                                                             "setTransferTypeRadio",
                                                             "setTimedPasteFieldText",
                                                             "setAutoEnterKeyPressCheckBox",
                                                             "setEnableAutoDistributionCheckBox",
                                                             "setGetNewsOnLaunchCheckBox",
                                                             "selectButtonStyleRow",
                                                             "setRecoveryButtonVisible",
                                                             "setSyncEveryDayCheckBox",
                                                             "selectSyncTimeRow",
                                                             "setUserAccountPopupEnabled",
                                                             "setTransparencySlider"};

// Every program-wide value these routines read or write, at its start value.
inline void resetLoadState() {
    // These values are program-wide and outlive a test. A value that the routines start to use has
    // to be added here, or one test's result can leak into the next.
    Module1::clearServiceStore();
    Store::categoryList.clear();
    Store::prefDict.clear();
    Store::prefKeyMissing = false;
    Store::readPrefsSequentially = false;
    Store::dataVersion.clear();
    Store::coreVaultBlock.clear();
    Store::binarySettings.clear();
    Store::isVaultLoaded = false;
    Store::writtenServiceCount = 0;
    Store::windowStatesChanged = false;
    Store::dataFileRestored = false;
    Store::importExportPrefsLoaded = false;
    Store::currentUserName = "Default";
    // The six window positions all differ, so a value stored in the wrong variable, or left and
    // top exchanged, shows up in a comparison.
    Store::mainWindowHori = 100, Store::mainWindowVert = 160;
    Store::addWindowHori = 140, Store::addWindowVert = 200;
    Store::masterWindowHori = 180, Store::masterWindowVert = 240;
    Store::skinName.clear();
    Store::lastSelectedCategory = "All";
    Store::lastSelectedService.clear();
    // Starts at false, so a test that expects true proves that the load or the defaults assigned
    // it.
    Store::autoSyncToDesktop = false;
    Store::maskPasswords = true;
    Store::passwordGeneratorType = "Alphanumeric";
    Store::passwordSize = 12;
    Store::installationID.clear();
    Store::usernamePasswordTransferType = "TimedPaste";
    Store::timedPasteTime = 3;
    Store::autoEnterKeyPress = true;
    Store::enableAutoDistribution = false;
    Store::getNewsOnLaunch = true;
    Store::buttonStyleName.clear();
    Store::windowTransparency = 0;
    Store::onlineSyncEveryDay = false;
    Store::onlineSyncTime.clear();
    Store::lastOnlineSyncTimeStamp = 0;
    Login::masterPassword.clear();
    Login::masterPasswordLast.clear();
    Login::clearRecoveryClues();
    Login::autoLockTime = 0;
    // The moved flag, the start, end and step of both directions and the count are reset together,
    // so no half-finished window move carries over.
    Login::masterWindowMoved = false;
    Login::masterMoveStartLeft = Login::masterMoveEndLeft = Login::masterMoveStepLeft = 0;
    Login::masterMoveStartTop = Login::masterMoveEndTop = Login::masterMoveStepTop = 0;
    Login::masterMoveCount = 0;
    OnlineSync::onlineSyncUsername.clear();
    OnlineSync::onlineSyncPassword.clear();
    OnlineSync::onlineEncryptSyncPassword.clear();
    MainWindowState::mainWindowInUse = true;
    App::isStoreLoaded = false;
    App::isVista = false;
    // The edition tests change this choice and leave it changed; this line undoes that for the
    // tests that follow.
    App::copyPrefsAutoSync = false;
    App::osName.clear();
}

// A name/value text of the given records, each ended by CR.
inline std::string recordsText(const std::vector<std::pair<std::string, std::string>>& records) {
    // The blank is written even for an empty value: {"xSkinNamex", ""} becomes "xSkinNamex " and a
    // CR. A key must not contain a blank, nor a key or value a CR, or parseRecords would split the
    // record elsewhere. Repeated keys are kept in the order given.
    std::string text;
    for (const auto& [key, value] : records)
        text += key + " " + value + "\r";
    return text;
}

// The records of a name/value text in order (split at CR and the first
// blank; lines without a blank are kept with an empty value).
inline std::vector<std::pair<std::string, std::string>> parseRecords(const std::string& text) {
    // Undoes recordsText. An empty text gives no records, and a CR at the very end adds no extra
    // one, but two CRs in a row give a record with an empty key and value.
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\r', start);
        // A last line without its CR still counts and runs to the end of the text.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        // Just the first blank separates, so later blanks stay in the value: "xNamex Top Level"
        // gives "xNamex" and "Top Level".
        const size_t blank = line.find(' ');
        if (blank == std::string::npos) {
            out.emplace_back(line, "");
        } else {
            out.emplace_back(line.substr(0, blank), line.substr(blank + 1));
        }
        // Steps over the CR. After a last line without one, start becomes one more than the size,
        // which also ends the loop.
        start = end + 1;
    }
    return out;
}

// For tests that look up values by key. The order of the records is lost, and of a repeated key
// the last value wins; use parseRecords where order or repeats matter.
inline std::map<std::string, std::string> recordMap(const std::string& text) {
    std::map<std::string, std::string> out;
    for (auto& [key, value] : parseRecords(text))
        out[key] = value;
    return out;
}

// One service of the store, for comparisons.
inline ServiceRecordClass serviceAt(size_t i) {
    // The store keeps a service as one entry in each of eleven parallel lists, so the same index
    // has to be read from all of them to get a whole record.
    ServiceRecordClass s;
    s.ServiceName = Store::serviceNames.at(i);
    s.ServiceType = Store::serviceTypes.at(i);
    s.ServiceUsername = Store::serviceUsernames.at(i);
    s.ServicePassword = Store::servicePasswords.at(i);
    s.ServiceNotes = Store::serviceNotes.at(i);
    s.ServiceCategory = Store::serviceCategories.at(i);
    s.ServiceSubCategory = Store::serviceSubCategories.at(i);
    s.ServiceWebAddress = Store::serviceWebAddresses.at(i);
    s.ServiceUpdateTime = Store::serviceUpdateTimes.at(i);
    s.ServiceUseCount = Store::serviceUseCounts.at(i);
    s.ServiceLastUseTime = Store::serviceLastUseTimes.at(i);
    return s;
}

// Turns a record into plain strings, the use count included, so two services can be compared in
// one assertion that prints the differing values. A field left out of this list would go unnoticed
// in such comparisons.
inline std::vector<std::string> allFields(const ServiceRecordClass& s) {
    return {s.ServiceName,        s.ServiceType,
            s.ServiceUsername,    s.ServicePassword,
            s.ServiceNotes,       s.ServiceCategory,
            s.ServiceSubCategory, s.ServiceWebAddress,
            s.ServiceUpdateTime,  std::to_string(s.ServiceUseCount),
            s.ServiceLastUseTime};
}

// Derives the username, password and web address from the name, so services with different names
// differ in those fields too: "Mail" gets "Mail-user" and "Mail-Pw". The other fields are fixed,
// apart from the category and update time passed in.
inline ServiceRecordClass makeService(const std::string& name, const std::string& category,
                                      const std::string& updateTime = "3786000000") {
    ServiceRecordClass s;
    s.ServiceName = name;
    s.ServiceType = "Username/Password";
    s.ServiceUsername = name + "-user";
    s.ServicePassword = name + "-Pw";
    // The tab inside the notes and the slash in the subcategory below check that such characters
    // survive being stored and read back.
    s.ServiceNotes = "line one\tline two";
    s.ServiceCategory = category;
    s.ServiceSubCategory = "Top/Sub";
    s.ServiceWebAddress = "https://" + name + ".example";
    s.ServiceUpdateTime = updateTime;
    s.ServiceUseCount = 7;
    // 500 later than the default update time, so an exchange of the two times would be noticed.
    s.ServiceLastUseTime = "3786000500";
    return s;
}

// Runs handler at every yield to the event loop for its lifetime, as the
// event loop would run timers: a test moves its clock there.
class ScopedYieldHandler {
public:
    // Takes the handler over and keeps the one it replaces. Anything the handler captures by
    // reference must outlive this object.
    explicit ScopedYieldHandler(std::function<void()> handler)
        : previous_(fw::setYieldHandler(std::move(handler))) {}
    // Puts back the replaced handler, even when a failed assertion leaves the test early. Nested
    // handlers must therefore end innermost first.
    ~ScopedYieldHandler() { fw::setYieldHandler(previous_); }
    // A copy would restore the old handler at its own end, while the original was still in use.
    ScopedYieldHandler(const ScopedYieldHandler&) = delete;
    ScopedYieldHandler& operator=(const ScopedYieldHandler&) = delete;

private:
    std::function<void()> previous_;
};

// The googletest framework builds a new fixture for each test, so the clock, the message boxes and
// the recorder start fresh. The program-wide values do not, which is why resetLoadState runs at
// both ends.
class LoadTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the recorder and the clock are already in
    // place during the reset.
    LoadTest() : clockInForce_(clock_), boxes_(boxes) { resetLoadState(); }
    // The body runs before the members are destroyed, so this reset too happens with the recorder
    // still installed. It keeps the values of this test from reaching tests that use another
    // fixture.
    ~LoadTest() override { resetLoadState(); }

    // The number and the text below are the same moment, one for the clock and one for comparison
    // with times stored as text. Change both together.
    static constexpr double kNow = 3786825600.0;  // 2024-01-01 UTC
    static constexpr const char* kNowText = "3786825600";
    fw::TestClock clock_{kNow};
    // No test here expects a message box: one would fail it.
    testsupport::RecordingInteraction boxes{testsupport::RecordingInteraction::Mode::Scripted};
    // Public to the tests through the fixture: they set its fields before a call and read its log
    // afterwards.
    LoadControlsRecorder controls;

private:
    // Declared after the clock and the message boxes it and the next member refer to. Members are
    // destroyed in reverse order, so both scopes end while those objects still exist.
    fw::ScopedClock clockInForce_;
    testsupport::ScopedInteraction boxes_;
};

}  // namespace loadtest
