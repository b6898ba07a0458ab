/*
 * Writes an encrypted data file through the store's own process-wide state, and reads data files
 * and distribution files back into plain maps a test can compare. Writing fills the globals, lets
 * the store build and encrypt its pairs from them, then empties the service store again. Both data
 * file readers go through loadStore, while distributedServices undoes the layers of encryption
 * step by step. Bytes that do not open give an empty map rather than a test failure, so the caller
 * has to check for that.
 */
#include "e2e/story_data.h"

#include <cstdint>

#include "crypto/file_ciphers.h"
#include "crypto/master_password_keys.h"
#include "framework/folder_item.h"
#include "framework/text.h"
#include "framework/text_dictionary.h"
#include "portable/portable_store.h"
#include "store/data_file.h"
#include "store/default_preferences.h"
#include "store/master_store_text.h"
#include "store/name_value_text.h"
#include "store/preferences_state.h"
#include "store/service_record.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_state.h"

namespace e2e {

std::string at(int hours) {
    // The 64-bit sum is needed because the base alone exceeds a signed 32-bit int. at(2) gives
    // "3786832800", and negative hours give an earlier time.
    return std::to_string(3786825600LL + hours * 3600LL);
}

void writeDataFile(const std::filesystem::path& file, const std::string& password,
                   const std::vector<StoredService>& services, bool autoSyncToDesktop) {
    CommonModule::setDefaultPreferences("Default");
    Login::masterPassword = password;
    // Assigned after the defaults are set, so that the caller's choice is the value that stands
    // when the pairs are built.
    Store::autoSyncToDesktop = autoSyncToDesktop;
    Store::isVaultLoaded = true;
    for (const StoredService& s : services) {
        ServiceRecordClass service;
        service.ServiceName = s.name;
        service.ServiceCategory = "Work";
        service.ServiceUsername = "alice";
        service.ServicePassword = s.password;
        service.ServiceType = "Username/Password";
        service.ServiceUpdateTime = s.updateTime;
        service.ServiceLastUseTime = "0";
        Module1::appendService(service);
    }
    std::filesystem::create_directories(file.parent_path());
    CommonModule::writeEncryptedFile(
        fw::FolderItem(file.string()),
        CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, password), false);
    // The services, the password and the loaded flag outlive this call. Left in place, they would
    // carry over into a second file written by the same test process.
    Module1::clearServiceStore();
    Login::masterPassword.clear();
    Store::isVaultLoaded = false;
}

namespace {

// The data file's pairs as the program reads them; false when it does not open.
bool loadStore(const std::filesystem::path& file, const std::string& password,
               fw::TextDictionary& store) {
    Portable::LoadResult loaded;
    Portable::loadNameValuePairs(store, CommonModule::readEncryptedFile(fw::FolderItem(file)),
                                 password, loaded);
    return loaded.vaultOpened;
}

}  // namespace

std::map<std::string, std::string> storedServices(const std::filesystem::path& file,
                                                  const std::string& password,
                                                  const std::vector<std::string>& keys,
                                                  const std::string& separator) {
    fw::TextDictionary store;
    std::map<std::string, std::string> out;
    if (!loadStore(file, password, store)) return out;
    // The count is stored as text like every other value, and the services are numbered from 1,
    // not 0.
    const auto count = static_cast<int64_t>(fw::val(store.value("xServiceCountx")));
    for (int64_t n = 1; n <= count; ++n) {
        const std::string number = std::to_string(n) + "x";
        std::string values;
        // The separator goes before every value but the first: for service 3, two keys holding "a"
        // and "b" with separator "/" give "a/b". Two services of one name share a map entry, and
        // the higher number wins.
        for (size_t k = 0; k < keys.size(); ++k)
            values += (k ? separator : "") + store.value(keys[k] + number);
        out[store.value("xServiceName" + number)] = values;
    }
    return out;
}

std::map<std::string, std::string> storedRecords(const std::filesystem::path& file,
                                                 const std::string& password) {
    fw::TextDictionary store;
    std::map<std::string, std::string> out;
    if (!loadStore(file, password, store)) return out;
    for (const std::string& key : store.keys())
        out[key] = store.value(key);
    return out;
}

std::map<std::string, std::string> distributedServices(const std::string& bytes,
                                                       const std::string& password) {
    std::map<std::string, std::string> out;
    // Only the first five bytes are compared, but 18 are skipped before the encrypted part, so 19
    // is the least size that leaves anything to decrypt.
    if (bytes.size() < 19 || bytes.substr(0, 5) != "cxdd\r") return out;
    const std::string raw = CommonModule::decryptForDistribution(bytes.substr(18), password);
    std::map<std::string, std::string> outer, vault;
    for (const std::string& line :
         fw::splitFields(CommonModule::decryptPreferences(raw, false), "\r"))
        if (auto r = Store::splitRecord(line)) outer[r->key] = r->value;
    // The vault is itself one record of the outer text, encrypted again under a key hashed from
    // the password. Lines that do not split into a key and a value are passed over in both layers.
    for (const std::string& line :
         fw::splitFields(CommonModule::decryptWithMasterKey(outer["xCoreVaultx"],
                                                            Module1::hashMasterPassword(password)),
                         "\r"))
        if (auto r = Store::splitRecord(line)) vault[r->key] = r->value;
    // The password recorded inside the vault decides whether it opened; on a mismatch no service
    // is reported.
    if (vault["xMasterPasswordx"] != password) return out;
    const auto count = static_cast<int64_t>(fw::val(vault["xServiceCountx"]));
    for (int64_t n = 1; n <= count; ++n) {
        const std::string number = std::to_string(n) + "x";
        out[vault["xServiceName" + number]] = vault["xServicePassword" + number];
    }
    return out;
}

}  // namespace e2e
