/*
 * Keeps the CX Server settings as one enciphered text of tagged lines. Saving joins all the lines
 * first and enciphers them as a whole, so the stored file is replaced in one go or not at all;
 * reading gives back the whole text, from which getTagValue can pick single values.
 */
#include "store/cxserver_settings.h"

#include <optional>
#include <utility>

#include "crypto/file_ciphers.h"
#include "framework/text.h"
#include "store/store_state.h"
#include "store/stored_file.h"

namespace CommonModule {

void saveCXServerPrefs() {
    using namespace Store;
    if (!cxServerPrefsFile.isSet()) return;
    // The order here is the order of the lines in the file.
    const std::pair<const char*, const std::string*> fields[] = {
        {"CXServerUserName", &CXServerUserName},
        {"CXServerEmailAddress", &CXServerEmailAddress},
        {"CXServerDepartment", &CXServerDepartment},
        {"CXServerOrganisation", &CXServerOrganisation},
        {"CXServerIPAddress", &CXServerIPAddress},
        {"CXServerComputerName", &CXServerComputerName},
        {"CXServerComputerSignature", &CXServerComputerSignature},
        {"CXServerNextSyncPeriod", &CXServerNextSyncPeriod},
        {"CXServerNextSyncOffset", &CXServerNextSyncOffset},
    };
    std::string plain;
    for (const auto& [tag, value] : fields) {
        plain += std::string("<") + tag + ">" + *value + "</" + tag + ">" + fw::CR;
    }
    const std::string cipher = encryptCXServerPrefs(plain);
    // An empty cipher text means the cipher has reported its failure.
    if (cipher.empty()) return;
    replaceStoredFile(cxServerPrefsFile, cipher, "CommonModule.saveCXServerPrefs");
}

std::string getTagValue(const std::string& text, const std::string& tag) {
    const std::string open = "<" + tag + ">";
    const std::string close = "</" + tag + ">";
    // Positions count from 1, and 0 means not found.
    const int64_t openAt = fw::inStr(1, text, open);
    if (openAt == 0) return {};
    // The closing tag is looked for after the opening one, so that a stray
    // closing tag before it does not hide the value.
    const int64_t valueAt = openAt + fw::len(open);
    const int64_t closeAt = fw::inStr(valueAt, text, close);
    if (closeAt == 0) return {};
    // For "<A>xy</A>" and tag "A", openAt is 1, valueAt 4 and closeAt 6, so two characters are
    // taken. An empty value gives length 0, which a caller cannot tell from a missing tag.
    return fw::mid(text, valueAt, closeAt - valueAt);
}

std::string readCXServerPrefsText() {
    const std::optional<std::string> content = Store::readStoredFile(Store::cxServerPrefsFile);
    if (!content) return {};
    return decryptCXServerPrefs(*content);
}

}  // namespace CommonModule
