/*
 * Reads a version-1.0 data file in two phases: everything is gathered first, and only then is the
 * live state replaced. Credentials and clues wait in a Version1Data; services wait there too in
 * the sequential form, while the keyed form fills the service store directly, with a
 * ServiceStoreBackup ready to undo it. The sequential reads consume one shared text from its
 * front, so their order is bound to the file's layout. After the commit, the login, sync and clue
 * state is set and the controls are refreshed.
 */
#include "store/legacy_data_reader.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "framework/event_loop.h"
#include "framework/text.h"
#include "store/load_helpers.h"
#include "store/name_value_text.h"
#include "store/online_sync_state.h"
#include "store/pref_dict.h"
#include "store/service_record.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_controls.h"
#include "store/store_state.h"

namespace Store {
namespace {

constexpr int64_t kSplashRefreshTicks = 6;

// Keeps the values read apart from the live state until the reading is done. The questions and
// answers grow in pairs, so one index serves both.
struct Version1Data {
    std::string masterPassword;
    std::string masterPasswordLast;
    std::string onlineSyncUsername;
    std::string onlineSyncPassword;
    std::string onlineEncryptSyncPassword;
    std::vector<std::string> questions;
    std::vector<std::string> answers;
    std::vector<ServiceRecordClass> services;  // sequential form only
};

// The splash's share of the service load: the bar at n of count, refreshed
// at most every few ticks and only while the splash is shown.
class SplashProgress {
public:
    void before(int64_t n, int64_t count) {
        StoreControls& controls = storeControls();
        // The throttle is asked last, so calls made while the splash is hidden do not use up its
        // interval.
        if (count < 1 || !controls.splashVisible() || !throttle_.due()) return;
        const double maximum = controls.splashProgressMaximum();
        // One step per 99th of the services; below 99 services there is no
        // whole step, so the bar shows the share read instead.
        const double step = std::trunc(static_cast<double>(count) / 99);
        // With a maximum of 100 and 250 services the step is 2: service 100 shows 50, and service
        // 250 gives 125, which the clamp cuts to 100. With 50 services there is no whole step, and
        // service 25 shows 50.
        const double value = step >= 1 ? std::trunc(n / step) : std::trunc(n * maximum / count);
        controls.setSplashProgressValue(static_cast<int>(std::clamp(value, 0.0, maximum)));
    }

private:
    ProgressThrottle throttle_{kSplashRefreshTicks};
};

void readClues(Version1Data& data, std::string& rest, const std::string& text, bool sequential) {
    // Read before the loop because the count stands ahead of the clues in the sequential form;
    // bounding it by the text's lines keeps a damaged count from driving an endless loop.
    const int64_t clueCount =
        trustedItemCount(CommonModule::getPrefValue("xMasterQuestionCountx", rest), text);
    CommonModule::SequentialReader reader(rest);
    for (int64_t i = 1; i <= clueCount; ++i) {
        if (sequential) {
            // The question is taken before its answer, as the records stand in the text; swapping
            // the two reads would break the sequence.
            data.questions.push_back(reader.value("xMasterQuestionx"));
            data.answers.push_back(reader.value("xMasterAnswerx"));
        } else {
            data.questions.push_back(CommonModule::getPrefValue(numberedKey("xMasterQuestion", i)));
            data.answers.push_back(CommonModule::getPrefValue(numberedKey("xMasterAnswer", i)));
        }
        fw::yieldToEventLoop();
    }
}

ServiceRecordClass readSequentialService(CommonModule::SequentialReader& reader,
                                         const std::string& loadTime) {
    ServiceRecordClass service;
    // These five reads follow the order of the records in the file and must not be rearranged,
    // since each one works at the front of what the previous one left.
    service.ServiceName = reader.value("xServiceNamex");
    service.ServiceType = reader.value("xServiceTypeArrayx");
    service.ServiceUsername = reader.value("xServiceUsernamex");
    service.ServicePassword = reader.value("xServicePasswordx");
    service.ServiceNotes = convertLegacyNotes(reader.delimitedValue("xServiceNotesx"));
    // No records are read for the fields from here on, so they get fixed starting values, with the
    // load's time standing in for both times.
    service.ServiceCategory = "Unsorted";
    service.ServiceUpdateTime = loadTime;
    service.ServiceUseCount = 0;
    service.ServiceLastUseTime = loadTime;
    return service;
}

void readSequentialServices(Version1Data& data, std::string& rest, const std::string& text,
                            const std::string& loadTime) {
    const int64_t count =
        trustedItemCount(CommonModule::getPrefValue("xServiceCountx", rest), text);
    StoreControls& controls = storeControls();
    if (controls.splashVisible()) controls.setSplashStatusText("Loading services...");
    SplashProgress progress;
    CommonModule::SequentialReader reader(rest);
    for (int64_t n = 1; n <= count; ++n) {
        progress.before(n, count);
        data.services.push_back(readSequentialService(reader, loadTime));
        fw::yieldToEventLoop();
    }
}

// The keyed form's services go straight into the store (the caller holds the
// old ones aside): the shared loader of numbered services, which skips items
// without name, user name or password and keeps one service per name.
void readKeyedServices() {
    StoreControls& controls = storeControls();
    // The two-argument read wants a cursor text, but the keyed form takes its values from
    // prefDict, so an empty one serves.
    std::string noText;
    // A count of 12 without a record for service name 12 sets the missing flag. Counts above 1e15
    // set it without a lookup, which also keeps the cast to int64_t within range.
    const double counted =
        std::trunc(fw::val(CommonModule::getPrefValue("xServiceCountx", noText)));
    // The shared loader stops at the last item present; the items a larger
    // count promises would have been read as absent.
    if (counted >= 1 && (counted > 1e15 || !CommonModule::hasPrefValue(numberedKey(
                                               "xServiceName", static_cast<int64_t>(counted)))))
        prefKeyMissing = true;
    if (controls.splashVisible()) controls.setSplashStatusText("Loading services...");
    SplashProgress progress;
    Module1::fillServiceStoreFromPrefDict([&](int64_t n, int64_t count) {
        progress.before(n, count);
        fw::yieldToEventLoop();
    });
}

void showLoadedValues(const Version1Data& data) {
    StoreControls& controls = storeControls();
    // Taken from the live state and not from data, whose credential strings have already been
    // moved out by the time this runs.
    controls.setOnlineSyncUsernameField(OnlineSync::onlineSyncUsername);
    controls.setOnlineSyncPasswordField(OnlineSync::onlineSyncPassword);
    controls.setOnlineEncryptPasswordField(OnlineSync::onlineEncryptSyncPassword);
    // Emptied first, so that rows shown earlier do not stay among the loaded ones.
    controls.clearQuestionAnswerList();
    for (size_t j = 0; j < data.questions.size(); ++j) {
        controls.addQuestionAnswerRow(data.questions[j], data.answers[j]);
        fw::yieldToEventLoop();
    }
}

}  // namespace

std::string convertLegacyNotes(const std::string& notes) {
    // CR LF must go first: were LF and CR replaced singly before it, each such line end would
    // become two TABs. "a", CR LF, "<b>" ends as "a", TAB, "b".
    std::string converted = fw::replaceAllExact(notes, fw::CRLF, fw::TAB);
    converted = fw::replaceAllExact(converted, fw::LF, fw::TAB);
    converted = fw::replaceAllExact(converted, fw::CR, fw::TAB);
    converted = fw::replaceAllExact(converted, "<", "");
    return fw::replaceAllExact(converted, ">", "");
}

void readVersion1Data(std::string& rest, const std::string& text, const std::string& loadTime) {
    // Read once, so the steps below agree on one form although the event loop runs between them.
    const bool sequential = readPrefsSequentially;
    Version1Data data;
    data.masterPassword = CommonModule::getPrefValue("xMasterPasswordx", rest);
    data.masterPasswordLast = CommonModule::getPrefValue("xMasterPasswordLastx", rest);
    data.onlineSyncUsername = CommonModule::getPrefValue("xOnlineSyncUsernamex", rest);
    data.onlineSyncPassword = CommonModule::getPrefValue("xOnlineSyncPasswordx", rest);
    data.onlineEncryptSyncPassword =
        CommonModule::getPrefValue("xOnlineEncryptSyncPasswordx", rest);
    readClues(data, rest, text, sequential);

    // Must be made before the first service is added: it leaves the store empty for the new
    // services, and if anything below throws before the commit, its destructor restores the old
    // ones.
    ServiceStoreBackup previousServices;
    if (sequential) {
        readSequentialServices(data, rest, text, loadTime);
        for (const ServiceRecordClass& service : data.services)
            Module1::appendService(service);
    } else {
        readKeyedServices();
    }

    // Everything is read: only now does the loaded file replace the state.
    previousServices.commit();
    // A version-1.0 file has no vault block, so any block held from before is dropped and the
    // vault counts as loaded.
    coreVaultBlock.clear();
    isVaultLoaded = true;
    Login::masterPassword = std::move(data.masterPassword);
    Login::masterPasswordLast = std::move(data.masterPasswordLast);
    OnlineSync::onlineSyncUsername = std::move(data.onlineSyncUsername);
    OnlineSync::onlineSyncPassword = std::move(data.onlineSyncPassword);
    OnlineSync::onlineEncryptSyncPassword = std::move(data.onlineEncryptSyncPassword);
    Login::clearRecoveryClues();
    // Copied, not moved, because showLoadedValues still reads both lists from data.
    Login::recoveryQuestions = data.questions;
    Login::recoveryAnswers = data.answers;

    showLoadedValues(data);
}

}  // namespace Store
