#include "store/data_file.h"

#include <cmath>
#include <cstdint>

#include "crypto/file_ciphers.h"
#include "framework/clock.h"
#include "framework/text.h"
#include "store/distribution_job_table.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "store/stored_file.h"
#include "util/error_box.h"

namespace CommonModule {

bool dataFileWritesAllowed() {
    if (Store::dataFileRestored) return false;
    return Store::isVaultLoaded || Store::dataVersion == "1.0";
}

std::string writeEncryptedFile(const fw::FolderItem& file, const std::string& text,
                               bool forDistribution) {
    if (!dataFileWritesAllowed()) return {};
    // A data file under no master password opens for anyone, and the next
    // start would log in with it instead of asking for one.
    if (!forDistribution && Login::masterPassword.empty()) {
        showMessage(
            "CommonModule.writeEncryptedFile\r\rNo master password is set.\rNothing was saved; "
            "the file on disk is as it was.");
        return {};
    }
    const auto createdAt = static_cast<int64_t>(std::llround(fw::totalSeconds()));

    std::string cipher = encryptPreferences(text, !forDistribution);
    if (forDistribution) {
        const std::string outer =
            encryptForDistribution(cipher, Distribution::DistributionPassword);
        // The distribution layer has reported its own failure; a file with
        // its header and no data would read as damaged.
        if (outer.empty()) return {};
        cipher = "cxdd" + fw::CR + fw::formatZeros(createdAt, 12) + fw::CR + outer;
    }
    // Mac type and creator codes ("cxde", "cxdd") exist only on the Mac.
    // A distribution file is enciphered for others and made to be shared (a
    // team's folder, a web server): it keeps the permissions it has, or gets
    // the umask's. Everything else is the user's own and owner-only.
    const fw::FileSharing sharing =
        forDistribution ? fw::FileSharing::AsShared : fw::FileSharing::OwnerOnly;
    if (file.isSet() &&
        !Store::replaceStoredFile(file, cipher, "CommonModule.writeEncryptedFile", sharing)) {
        return {};
    }
    return cipher;
}

std::string readEncryptedFile(const fw::FolderItem& file) {
    const std::optional<std::string> content = Store::readStoredFile(file);
    if (!content) return {};
    return decryptPreferences(*content, true);
}

}  // namespace CommonModule
