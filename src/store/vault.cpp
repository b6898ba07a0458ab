#include "store/vault.h"

#include <cmath>
#include <utility>
#include <vector>

#include "util/shell_state.h"
#include "crypto/file_ciphers.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "store/category_list.h"
#include "store/load_helpers.h"
#include "store/name_value_text.h"
#include "store/online_sync_state.h"
#include "store/pref_dict.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_controls.h"
#include "store/store_state.h"

namespace CommonModule {
namespace {

using Store::StoreControls;

struct VaultCredentials {
    std::string masterPassword;
    std::string masterPasswordLast;
    std::string onlineSyncUsername;
    std::string onlineSyncPassword;
    std::string onlineEncryptSyncPassword;
    std::vector<std::string> answers;
};

// Every key of an inner text begins with "x": a wrong key or a damaged block
// gives the empty text or noise.
bool opensVault(const std::string& inner) {
    return !inner.empty() && (inner[0] == 'x' || inner[0] == 'X');
}

// The records only the vault holds. The data file's outer text is enciphered
// under a built-in key, so records of these keys found there (or left from an
// earlier account's vault) must not pose as the vault's own: they are dropped
// before the inner text is added.
bool isVaultRecordKey(const std::string& key) {
    return fw::startsWithCI(key, "xService") || fw::startsWithCI(key, "xMasterAnswer") ||
           fw::startsWithCI(key, "xMasterPassword") || fw::equalsCI(key, "xOnlineSyncUsernamex") ||
           fw::equalsCI(key, "xOnlineSyncPasswordx") ||
           fw::equalsCI(key, "xOnlineEncryptSyncPasswordx");
}

void forgetVaultRecords() {
    for (const std::string& key : Store::prefDict.keys()) {
        if (isVaultRecordKey(key)) Store::prefDict.remove(key);
    }
}

VaultCredentials readCredentials() {
    VaultCredentials read;
    read.masterPassword = getPrefValue("xMasterPasswordx");
    read.masterPasswordLast = getPrefValue("xMasterPasswordLastx");
    read.onlineSyncUsername = getPrefValue("xOnlineSyncUsernamex");
    read.onlineSyncPassword = getPrefValue("xOnlineSyncPasswordx");
    read.onlineEncryptSyncPassword = getPrefValue("xOnlineEncryptSyncPasswordx");
    // As many answers as the questions in memory, whatever the stored count.
    const size_t questions = Login::recoveryQuestions.size();
    for (size_t i = 1; i <= questions; ++i) {
        read.answers.push_back(getPrefValue(Store::numberedKey("xMasterAnswer", int64_t(i))));
        fw::yieldToEventLoop();
    }
    return read;
}

// The login and recovery windows' share of the service load.
class VaultProgress {
public:
    VaultProgress() : throttle_(App::isVista ? 15 : 6) {}

    void before(int64_t n, int64_t count) {
        if (count < 1 || !throttle_.due()) return;
        const double percent = static_cast<double>(n - 1) * 100 / static_cast<double>(count);
        show(percent);
    }

    void finished() { show(Store::storeControls().loginProgressMaximum()); }

private:
    static void show(double percent) {
        StoreControls& controls = Store::storeControls();
        if (controls.loginWindowVisible())
            controls.setLoginProgressValue(static_cast<int>(percent));
        if (controls.recoveryWindowVisible())
            controls.setRecoveryStatusText("Loading services ( " +
                                           fw::formatCount(std::trunc(percent)) + "% )");
    }

    Store::ProgressThrottle throttle_;
};

void showLoadedValues() {
    StoreControls& controls = Store::storeControls();
    controls.setOnlineSyncUsernameField(OnlineSync::onlineSyncUsername);
    controls.setOnlineSyncPasswordField(OnlineSync::onlineSyncPassword);
    controls.setOnlineEncryptPasswordField(OnlineSync::onlineEncryptSyncPassword);
    controls.clearQuestionAnswerList();
    const auto& questions = Login::recoveryQuestions;
    for (size_t j = 0; j < questions.size(); ++j) {
        const std::string answer =
            j < Login::recoveryAnswers.size() ? Login::recoveryAnswers[j] : "";
        controls.addQuestionAnswerRow(questions[j], answer);
        fw::yieldToEventLoop();
    }
}

}  // namespace

bool openCoreVault(const std::string& vaultText, const std::string& key) {
    Store::categoryList.clear();
    Module1::addBuiltInCategories();
    std::string inner = decryptWithMasterKey(vaultText, key);
    Store::isVaultLoaded = false;
    if (!opensVault(inner)) return false;

    forgetVaultRecords();
    loadMasterNameValuePairs(std::move(inner));
    VaultCredentials read = readCredentials();

    StoreControls& controls = Store::storeControls();
    controls.setLoginProgressValue(0);
    controls.setLoginProgressVisible(true);
    VaultProgress progress;
    {
        // The services are read into the store with the old ones held aside;
        // a failure on the way brings them back.
        Store::ServiceStoreBackup previousServices;
        Module1::fillServiceStoreFromPrefDict([&](int64_t n, int64_t count) {
            progress.before(n, count);
            fw::yieldToEventLoop();
        });
        previousServices.commit();
    }

    // The whole vault is read: the vault flag and the credentials together.
    Store::isVaultLoaded = true;
    Login::masterPassword = std::move(read.masterPassword);
    Login::masterPasswordLast = std::move(read.masterPasswordLast);
    OnlineSync::onlineSyncUsername = std::move(read.onlineSyncUsername);
    OnlineSync::onlineSyncPassword = std::move(read.onlineSyncPassword);
    OnlineSync::onlineEncryptSyncPassword = std::move(read.onlineEncryptSyncPassword);
    Login::recoveryAnswers = std::move(read.answers);

    showLoadedValues();
    progress.finished();
    return Store::isVaultLoaded;
}

}  // namespace CommonModule
