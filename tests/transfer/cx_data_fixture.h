// The fixture of the encrypted data file's widget tests: an unlocked account
// (its master password, recovery clues, online account and services in the
// picker), the distribution log open in a file the test reads back, and
// helpers to switch to another account and to read an exported file from
// disk.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "util/shell_state.h"
#include "framework/binary_stream.h"
#include "framework/text.h"
#include "framework/text_file_reader.h"
#include "login/master_password_state.h"
#include "mainwindow/picker_fixture.h"
#include "portable/portable_store.h"
#include "store/data_file.h"
#include "store/name_value_text.h"
#include "store/online_sync_state.h"
#include "store/service_change_list.h"
#include "store/session_state.h"
#include "support/temp_folder.h"
#include "transfer/import_export_dialog.h"
#include "transfer/sync_info_dialog.h"
#include "util/file_types.h"

namespace transfertest {

using pickertest::Service;
using Strings = std::vector<std::string>;

// Midnight of 12/31/23 (UTC, the test clock's zone) plus hours.
inline std::string at(int hours) {
    return std::to_string(3786825600LL + hours * 3600LL);
}

class CxDataTest : public pickertest::PickerTest {
protected:
    CxDataTest() {
        App::distributionLogStream = fw::BinaryStream::openForAppend(logFile());
        Store::ServiceChangeList.clear();
        FileTypes::defineFileTypes();
    }
    ~CxDataTest() override {
        App::distributionLogStream.reset();
        resetAccount();
        Store::ServiceChangeList.clear();
        FileTypes::clearFileTypes();
    }

    static void resetAccount() {
        Module1::clearServiceStore();
        Store::categoryList.clear();
        Store::coreVaultBlock.clear();
        Store::isVaultLoaded = false;
        Store::dataFileRestored = false;
        Login::masterPassword.clear();
        Login::masterPasswordLast.clear();
        Login::clearRecoveryClues();
        Login::isLoginPending = false;
        Login::DialogOpen = false;
        Login::importMergeRunning = false;
        Login::autoLockTime = 0;
        Login::autoLockDeadline = 0;
        OnlineSync::onlineSyncUsername.clear();
        OnlineSync::onlineSyncPassword.clear();
        OnlineSync::onlineEncryptSyncPassword.clear();
    }

    // The account in memory as after its login: only what that account
    // holds.
    void logInAs(const std::string& account, const std::string& password,
                 const std::vector<Service>& services) {
        resetAccount();
        Store::currentUserName = account;
        Store::isVaultLoaded = true;
        Login::masterPassword = password;
        Login::masterPasswordLast = password + "-before";
        Login::recoveryQuestions = {"Pet?"};
        Login::recoveryAnswers = {"Rex-" + account};
        Login::autoLockTime = 300000;
        OnlineSync::onlineSyncUsername = account + "@online.example";
        OnlineSync::onlineSyncPassword = account + "-online";
        OnlineSync::onlineEncryptSyncPassword = account + "-key";
        Store::coreVaultBlock = account + "'s loaded block";
        store(services);
    }

    // The records of an exported file: its outer text and, when password
    // opens it, its vault's records over them.
    static std::map<std::string, std::string> fileRecords(const fw::FolderItem& file,
                                                          const std::string& password,
                                                          bool* opened = nullptr) {
        fw::TextDictionary records;
        Portable::LoadResult result;
        Portable::loadNameValuePairs(records, CommonModule::readEncryptedFile(file), password,
                                     result);
        if (opened) *opened = result.vaultOpened;
        std::map<std::string, std::string> out;
        records.forEachEntry([&](std::string_view key, std::string_view value) {
            out[std::string(key)] = std::string(value);
        });
        return out;
    }
    // The names of the services a file's records hold, in their order.
    static Strings namesIn(const std::map<std::string, std::string>& records) {
        Strings names;
        const auto count = records.find("xServiceCountx");
        if (count == records.end()) return names;
        for (int64_t n = 1; n <= static_cast<int64_t>(fw::val(count->second)); ++n)
            names.push_back(records.at(Store::numberedKey("xServiceName", n)));
        return names;
    }

    fw::FolderItem logFile() const { return folder_.child("DistributionLog.txt"); }
    // The distribution log's lines as the file holds them, each ended by LF,
    // CR or both, as any reader of the log takes them.
    Strings logLines() const {
        App::distributionLogStream->flush();
        const std::string text = fw::readFile(logFile());
        Strings lines;
        for (const std::string_view line : fw::splitLines(text))
            lines.emplace_back(line);
        return lines;
    }

    static Strings rowsOf(const fw::ui::ListBox& list) {
        Strings rows;
        for (int row = 0; row < list.ListCount(); ++row)
            rows.push_back(list.List(row));
        return rows;
    }
    // name|category|update time of every service in store order.
    static Strings services() {
        Strings out;
        for (size_t i = 0; i < Store::serviceNames.size(); ++i)
            out.push_back(Store::serviceNames[i] + "|" + Store::serviceCategories[i] + "|" +
                          Store::serviceUpdateTimes[i]);
        return out;
    }

    ImportExportDialog& importWindow() { return ImportExportDialog_ImplicitInstance(); }

    testsupport::TempFolder folder_;
};

}  // namespace transfertest
