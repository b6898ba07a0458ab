/*
 * Builds the encrypted request text for one command. requestFields gathers ordered name and value
 * pairs, starting with three that all commands share, and buildCXServerRequest turns them into
 * tagged text and encrypts it. Building can change state: a registration copies the dialog's
 * entries and the server's reported identity into the store, and an upload sets
 * DistributionPassword.
 */
#include "cxserver/cx_server_request.h"

#include "crypto/salted_digest.h"
#include "cxserver/cx_server_address.h"
#include "cxserver/cx_server_codes.h"
#include "cxserver/cx_server_dialog.h"
#include "cxserver/cx_server_state.h"
#include "framework/clock.h"
#include "platform/system_identity.h"
#include "store/data_file.h"
#include "store/distribution_job_table.h"
#include "store/master_store_text.h"
#include "store/preferences_state.h"
#include "store/session_state.h"
#include "store/store_state.h"

namespace CXServer {

namespace {

void takeOverRegistration(CXServerDialog& window) {
    Store::CXServerUserName = window.UserNameTextField.Text();
    Store::CXServerEmailAddress = window.EmailAddressTextField.Text();
    Store::CXServerDepartment = window.DeptTextField.Text();
    // An empty reply value leaves the stored one alone, so registering without that detail from
    // the server does not wipe what is known.
    if (!cxsReplyOrganisation.empty()) Store::CXServerOrganisation = cxsReplyOrganisation;
    Store::CXServerIPAddress = window.IPAddressTextField.Text();
    if (!cxsReplyComputerName.empty()) Store::CXServerComputerName = cxsReplyComputerName;
    if (!cxsReplySignature.empty()) Store::CXServerComputerSignature = cxsReplySignature;
    Store::CXServerNextSyncPeriod = cxsReplyNextSyncPeriod;
}

std::string wholeDataSet() {
    const std::string text =
        CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, Login::masterPassword);
    return CommonModule::writeEncryptedFile(fw::FolderItem(), text, true);
}

}  // namespace

std::string socketLocalAddress(const std::string& serverAddress) {
    const std::string host = addressHost(serverAddress);
    return platform::localAddressTowards(isValidAddress(host) ? host : "");
}

RequestFields requestFields(int code, const std::string& serverAddress) {
    // The cast drops the fraction: 12.9 seconds are sent as "12".
    const std::string time = std::to_string(static_cast<int64_t>(fw::totalSeconds()));
    const std::string word = commandWord(code);
    RequestFields fields;
    switch (code) {
        case CXPing:
        case CXServerValidate:
        case CXUserLogin:
        case CXReadData:
        case CXWriteData:
            break;
        // Any other code returns an empty list before the dialog is read or the store changed.
        default:
            return fields;
    }
    fields = {
        {"CXCommand", word}, {"CXIPAddress", socketLocalAddress(serverAddress)}, {"CXTime", time}};
    if (code == CXPing || code == CXServerValidate) return fields;
    fields.emplace_back("CXUserLogin", platform::loginName());
    if (code == CXUserLogin) {
        CXServerDialog& window = CXServerDialog_ImplicitInstance();
        fields.emplace_back("CXComputerName", platform::computerName());
        fields.emplace_back("CXComputerSignature",
                            CommonModule::saltedMD5Hex(platform::machineID()));
        fields.emplace_back("CXInstallationID", Store::installationID);
        fields.emplace_back("CXUserName", window.UserNameTextField.Text());
        fields.emplace_back("CXDepartment", window.DeptTextField.Text());
        fields.emplace_back("CXEmailAddress", window.EmailAddressTextField.Text());
        // The store changes while the request is being built, before the server answers.
        // onUserLogin saves the preferences once the reply confirms the registration.
        takeOverRegistration(window);
    } else if (code == CXWriteData) {
        // This must come before wholeDataSet(), which encrypts the data but passes no password to
        // writeEncryptedFile.
        Distribution::DistributionPassword = payloadPassword();
        fields.emplace_back("CXData", wholeDataSet());
    }
    return fields;
}

std::string buildCXServerRequest(int code, const std::string& serverAddress) {
    const std::string text = dictionaryToTaggedText(requestFields(code, serverAddress));
    // Empty text is not encrypted, so an empty result still shows that there is nothing to send.
    return text.empty() ? "" : encryptCXSCommand(text);
}

}  // namespace CXServer
