#include "login/login_services.h"

#include <cctype>

#include "app/shell_hooks.h"
#include "crypto/file_ciphers.h"
#include "framework/folders.h"
#include "framework/text.h"
#include "login/master_password_keys.h"
#include "store/name_value_text.h"

namespace Login {

void LoginServices::quitProgram() {
    App::quitProgram();
}

void LoginServices::openDocument(const fw::FolderItem& file) {
    App::openDocument(file);
}

fw::FolderItem LoginServices::dataFolder() {
    return fw::programFolder().child("Data");
}

void LoginServices::loadPortableNameValuePairs(const std::string& text, const std::string& password,
                                               bool& found, int& count) {
    found = false;
    count = -1;
    std::string vault;
    for (const std::string& record : fw::splitFields(text, fw::CR)) {
        const auto pair = Store::splitRecord(record);
        if (pair && fw::equalsCI(pair->key, "xCoreVaultx")) vault = pair->value;
    }
    if (vault.empty()) return;
    found = true;
    const std::string inner =
        CommonModule::decryptWithMasterKey(vault, Module1::hashMasterPassword(password));
    if (inner.empty() || inner[0] != 'x') return;
    for (const std::string& record : fw::splitFields(inner, fw::CR)) {
        const auto pair = Store::splitRecord(record);
        if (!pair) continue;
        // xServiceName<n>x, the service-name keys.
        const std::string& key = pair->key;
        if (key.size() > 13 && fw::equalsCI(key.substr(0, 12), "xServiceName") &&
            key.back() == 'x' && std::isdigit(static_cast<unsigned char>(key[12])))
            ++count;
    }
}

namespace {
LoginServices defaultServices;
LoginServices* installed = nullptr;
}  // namespace

LoginServices& loginServices() {
    return installed != nullptr ? *installed : defaultServices;
}

LoginServices* setLoginServices(LoginServices* replacement) {
    LoginServices* previous = installed;
    installed = replacement;
    return previous;
}

}  // namespace Login
