/*
 * Builds a data file's text record by record from live program-wide state. Both builders run the
 * same service loop into an inner text, which is enciphered whole and becomes one record of the
 * outer text. The full builder compares the passwords once, and that answer decides which private
 * records its sections carry. The loops yield to the event loop, so handlers may change the state
 * midway. Results meant for other code wait in locals until the text is complete. Window places
 * are written as last copied from the controls, so that copy has to come before the build.
 */
#include "store/master_store_text.h"

#include <stdexcept>

#include "crypto/file_ciphers.h"
#include "crypto/master_password_keys.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "store/main_window_in_use.h"
#include "store/name_value_text.h"
#include "store/online_sync_state.h"
#include "store/preferences_state.h"
#include "store/session_state.h"
#include "store/store_controls.h"
#include "store/store_state.h"
#include "util/shell_state.h"

namespace CommonModule {
namespace {

// Reading splits a record at its first blank, so key must be non-empty and hold none; value may
// hold blanks. A CR or CR LF inside value goes out as one TAB, which keeps the record on its line.
void put(std::string& out, std::string_view key, std::string_view value) {
    out += Store::nameValueRecord(key, value);
}

void putNumber(std::string& out, std::string_view key, double value) {
    put(out, key, fw::formatHash(value));
}

void putFlag(std::string& out, std::string_view key, bool flag) {
    put(out, key, booleanText(flag));
}

// Whether a service of this category is written: an empty filter passes
// every one; letter case aside.
bool passesFilter(const std::vector<std::string>& filter, const std::string& category) {
    // Without this an empty filter would match nothing and the full save would lose its services.
    if (filter.empty()) return true;
    for (const std::string& entry : filter) {
        // The whole category has to match: an entry "Email" passes "EMAIL" but not "Email old".
        if (fw::equalsCI(category, entry)) return true;
    }
    return false;
}

// Event handlers run while the builder yields; one that resized a service
// array would otherwise make it read past an end.
void requireAlignedStore(size_t index) {
    using namespace Store;
    // The caller's loop bounds index by serviceNames alone, so the other arrays are checked here.
    // Nothing yields between this check and the reads of that service, so it holds for all of
    // them.
    const bool aligned = index < serviceTypes.size() && index < serviceUsernames.size() &&
                         index < servicePasswords.size() && index < serviceNotes.size() &&
                         index < serviceCategories.size() && index < serviceSubCategories.size() &&
                         index < serviceWebAddresses.size() && index < serviceUpdateTimes.size() &&
                         index < serviceUseCounts.size() && index < serviceLastUseTimes.size();
    if (!aligned) throw std::logic_error("the service arrays are not of one length");
}

// i is the place in the arrays, from 0, and n the number in the keys, from 1. They drift apart
// under a filter: if only places 0 and 2 pass, place 2 is written as "xServiceName2x".
void putService(std::string& out, size_t i, int64_t n) {
    using namespace Store;
    put(out, Store::numberedKey("xServiceName", n), serviceNames[i]);
    put(out, Store::numberedKey("xServiceTypeArray", n), serviceTypes[i]);
    put(out, Store::numberedKey("xServiceUsername", n), serviceUsernames[i]);
    put(out, Store::numberedKey("xServicePassword", n), servicePasswords[i]);
    put(out, Store::numberedKey("xServiceNotes", n), serviceNotes[i]);
    put(out, Store::numberedKey("xServiceCategoryArray", n), serviceCategories[i]);
    put(out, Store::numberedKey("xServiceSubCategory", n), serviceSubCategories[i]);
    put(out, Store::numberedKey("xServiceWebAddressArray", n), serviceWebAddresses[i]);
    put(out, Store::numberedKey("xServiceUpdateTimeArray", n), serviceUpdateTimes[i]);
    putNumber(out, Store::numberedKey("xServiceUseCount", n), serviceUseCounts[i]);
    put(out, Store::numberedKey("xServiceLastUseTime", n), serviceLastUseTimes[i]);
}

// Hands the recovery value back through recoveryValue instead of storing it, so a failure later in
// the build leaves binarySettings as it was. Under another password recoveryValue stays as the
// caller passed it.
std::string headSection(bool ownPassword, std::string& recoveryValue) {
    using namespace Store;
    std::string head;
    put(head, "xVersionx", "2.0");
    putNumber(head, "xMainWindowHorix", mainWindowHori);
    putNumber(head, "xMainWindowVertx", mainWindowVert);
    putNumber(head, "xAddWindowHorix", addWindowHori);
    putNumber(head, "xAddWindowVertx", addWindowVert);
    putNumber(head, "xMasterWindowHorix", masterWindowHori);
    putNumber(head, "xMasterWindowVertx", masterWindowVert);
    put(head, "xMainWindowSmallx", MainWindowState::mainWindowInUse ? "false" : "true");
    if (ownPassword) {
        const auto& questions = Login::recoveryQuestions;
        // The count goes before its items, so a reader knows how many numbered keys to ask for:
        // two questions give "xMasterQuestion1x" and "xMasterQuestion2x".
        putNumber(head, "xMasterQuestionCountx", static_cast<double>(questions.size()));
        for (size_t k = 0; k < questions.size(); ++k) {
            put(head, Store::numberedKey("xMasterQuestion", static_cast<int64_t>(k) + 1),
                questions[k]);
            fw::yieldToEventLoop();
        }
        // The vault key masked by the answers: it belongs in the user's own
        // data file only, never in a text made for someone else.
        recoveryValue = Module1::recoveryValue(Login::masterPassword, Login::recoveryAnswers);
    } else {
        put(head, "xMasterQuestionCountx", "0");
    }
    // Written in both cases; under another password the key is present with an empty value.
    put(head, "xBinarySettingsx", recoveryValue);
    return head;
}

// Appends the "xServiceCountx" record and the services the filter passes,
// numbered from 1; answers how many.
int64_t putServices(std::string& inner, const std::vector<std::string>& categoryFilter) {
    using namespace Store;
    // The services gather in a text of their own because their count must precede them and is
    // known only after the filter has seen each one.
    std::string services;
    int64_t written = 0;
    for (size_t i = 0; i < serviceNames.size(); ++i) {
        requireAlignedStore(i);
        if (passesFilter(categoryFilter, serviceCategories[i])) {
            // Raised before the write, so the first service gets number 1 and the numbers run
            // without gaps, whatever the filter leaves out.
            ++written;
            putService(services, i, written);
        }
        // Skipped services yield too, so a narrow filter over a long list still lets events run.
        fw::yieldToEventLoop();
    }
    putNumber(inner, "xServiceCountx", static_cast<double>(written));
    inner += services;
    return written;
}

// The plain text of the vault block, for the caller to encipher. written receives the number of
// services in it.
std::string vaultInnerText(const std::vector<std::string>& categoryFilter,
                           const std::string& password, bool ownPassword, int64_t& written) {
    using namespace Store;
    std::string inner;
    if (ownPassword) {
        put(inner, "xMasterPasswordx", Login::masterPassword);
        put(inner, "xMasterPasswordLastx", Login::masterPasswordLast);
        const auto& answers = Login::recoveryAnswers;
        // The answers have no count record of their own here; they are numbered from 1 like the
        // questions in the head.
        for (size_t k = 0; k < answers.size(); ++k) {
            put(inner, Store::numberedKey("xMasterAnswer", static_cast<int64_t>(k) + 1),
                answers[k]);
            fw::yieldToEventLoop();
        }
    } else {
        put(inner, "xMasterPasswordx", password);
    }
    // The online account is the user's own too: a text for someone else
    // would hand it to them, and its sync would then run under the sender's
    // account.
    put(inner, "xOnlineSyncUsernamex", ownPassword ? OnlineSync::onlineSyncUsername : "");
    // Under another password the account keys are still written, with empty values: getPrefValue
    // then finds them without setting prefKeyMissing, and a load replaces any earlier values in
    // prefDict.
    put(inner, "xOnlineSyncPasswordx", ownPassword ? OnlineSync::onlineSyncPassword : "");
    put(inner, "xOnlineEncryptSyncPasswordx",
        ownPassword ? OnlineSync::onlineEncryptSyncPassword : "");

    written = putServices(inner, categoryFilter);
    return inner;
}

// These records stand outside the vault block and are written under any password. Nothing here
// yields, so no event handler runs between the first value and the last.
std::string preferenceSection() {
    using namespace Store;
    std::string prefs;
    put(prefs, "xSkinNamex", skinName);
    put(prefs, "xLastSelectedCategoryx", lastSelectedCategory);
    put(prefs, "xLastSelectedServicex", lastSelectedService);
    putNumber(prefs, "xAutoLockTimex", Login::autoLockTime);
    putFlag(prefs, "xAutoSyncToDesktopx", autoSyncToDesktop);
    putFlag(prefs, "xMaskPasswordsx", maskPasswords);
    put(prefs, "xPasswordGeneratorTypex", passwordGeneratorType);
    putNumber(prefs, "xPasswordSizex", passwordSize);
    put(prefs, "xInstallationIDx", installationID);
    put(prefs, "xUsernamePasswordTransferTypex", usernamePasswordTransferType);
    putNumber(prefs, "xTimedPasteTimex", timedPasteTime);
    putFlag(prefs, "xAutoEnterKeyPressx", autoEnterKeyPress);
    putFlag(prefs, "xEnableAutoDistributionx", enableAutoDistribution);
    putFlag(prefs, "xGetNewsOnLaunchx", getNewsOnLaunch);
    put(prefs, "xButtonStylex", buttonStyleName);
    putNumber(prefs, "xWindowTransparencyx", windowTransparency);
    putFlag(prefs, "xOnlineSyncEveryDayx", onlineSyncEveryDay);
    put(prefs, "xOnlineSyncTimex", onlineSyncTime);
    putNumber(prefs, "xLastOnlineSyncTimeStampx", lastOnlineSyncTimeStamp);
    put(prefs, "xUserNameAccountx", currentUserName);
    return prefs;
}

}  // namespace

std::string buildMasterNameValuePairs(const std::vector<std::string>& categoryFilter,
                                      const std::string& password) {
    // Exact, letter case included: a text for another password must not
    // carry the user's own recovery clues or earlier password.
    const bool ownPassword = password == Login::masterPassword;

    std::string recoveryValue;
    std::string text = headSection(ownPassword, recoveryValue);
    int64_t written = 0;
    const std::string inner = vaultInnerText(categoryFilter, password, ownPassword, written);
    // Not const, so that it can be moved into coreVaultBlock below; put has copied it into text by
    // then.
    std::string vaultBlock = encryptWithMasterKey(inner, password);
    put(text, "xCoreVaultx", vaultBlock);
    text += preferenceSection();

    // The program-wide results change only once the whole text is made.
    if (ownPassword) Store::binarySettings = recoveryValue;
    // Only the account's own block stands for the loaded data file: the
    // recovery by clues and the login test their keys against it.
    if (ownPassword && categoryFilter.empty()) Store::coreVaultBlock = std::move(vaultBlock);
    // Set under any password and filter, unlike the two results above: it counts the services of
    // this text, not of the store.
    Store::writtenServiceCount = written;
    return text;
}

std::string buildDistributionNameValuePairs(const std::vector<std::string>& categoryFilter,
                                            const std::string& password) {
    std::string inner;
    put(inner, "xMasterPasswordx", password);
    // The count and the services follow the password record, the same order as in the full vault
    // text.
    const int64_t written = putServices(inner, categoryFilter);
    std::string text;
    put(text, "xVersionx", "2.0");
    put(text, "xCoreVaultx", encryptWithMasterKey(inner, password));
    // Reached only when the enciphering has succeeded; an exception before this keeps the count of
    // the previous text.
    Store::writtenServiceCount = written;
    return text;
}

void saveWindowStates() {
    // Before a load the controls do not yet show the stored state, and copying them would
    // overwrite the variables the builder writes.
    if (!App::isStoreLoaded) return;
    using namespace Store;
    StoreControls& controls = storeControls();
    mainWindowHori = controls.mainWindowLeft();
    mainWindowVert = controls.mainWindowTop();
    addWindowHori = controls.addWindowLeft();
    addWindowVert = controls.addWindowTop();
    masterWindowHori = controls.loginWindowLeft();
    masterWindowVert = controls.loginWindowTop();
    lastSelectedCategory = controls.categoryPopupText();
    lastSelectedService = controls.servicePopupText();
    // Set even when no value differs from before. It comes last, so a control that throws leaves
    // it unset, though the variables copied up to then keep their new values.
    windowStatesChanged = true;
}

}  // namespace CommonModule
