// The outputs compared byte for byte with the files in golden/: every output
// is made from one fixed input through the program's own code, read back
// from where the program put it, and compared whole.
//
// The golden files were written by the build before the program was split
// into one-way layers (commit 69fa8db), by these same tests run with
//   CX_WRITE_OUTPUTS=<folder> outputs_widget_tests
//   CX_WRITE_OUTPUTS=<folder> outputs_portable_widget_tests
// which write each output into <folder> under its golden name instead of
// comparing it. Make them again the same way, from the current build, only
// when an output is meant to change, and say why in the commit.
//
// What varies from run to run is fixed by the seams: the clock (a test clock,
// an hour east of UTC), the random source (a fixed sequence), the
// installation id, the servers' ports (fixed ports below the range the
// system hands out), the locale (C.UTF-8). What differs from machine to machine and has no seam
// (the login and computer names, the machine id, which a CX Server login
// carries) is written in the golden text as a mark ("{login}") and put back
// from this machine's values before the comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/clock.h"
#include "framework/random.h"
#include "outputs_state.h"
#include "store/category_list.h"
#include "store/service_record.h"
#include "store/service_store.h"

namespace outputs {

// The locale the outputs are made in, whatever the caller's: set before the
// test program's application reads it, as the online requests' heads name
// its language.
inline const bool kLocaleFixed = [] {
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::unsetenv("LANGUAGE");
    return true;
}();

inline std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A few bytes around offset, control bytes and non-ASCII as \xNN.
inline std::string shown(const std::string& bytes, size_t offset) {
    const size_t from = offset < 24 ? 0 : offset - 24;
    std::ostringstream out;
    for (size_t i = from; i < bytes.size() && i < offset + 40; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7f) {
            out << bytes[i];
        } else {
            static const char* const hex = "0123456789abcdef";
            out << "\\x" << hex[c >> 4] << hex[c & 15];
        }
    }
    return out.str();
}

// The first byte where bytes and golden differ, their sizes and the bytes
// around it.
inline void reportDifference(const std::string& name, const std::string& bytes,
                             const std::string& golden) {
    size_t at = 0;
    while (at < bytes.size() && at < golden.size() && bytes[at] == golden[at])
        ++at;
    ADD_FAILURE() << name << " differs from its golden file at byte " << at << " (made "
                  << bytes.size() << " bytes, golden " << golden.size()
                  << ")\n  made:   " << shown(bytes, at) << "\n  golden: " << shown(golden, at);
}

// Compares bytes with golden/<name>, or, with CX_WRITE_OUTPUTS set, writes
// them to that folder under name.
inline void expectGolden(const std::string& name, const std::string& bytes) {
    if (const char* folder = std::getenv("CX_WRITE_OUTPUTS")) {
        std::ofstream out(std::string(folder) + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        EXPECT_TRUE(out.good()) << "not written: " << name;
        return;
    }
    const std::string path = std::string(CX_OUTPUTS_GOLDEN) + "/" + name;
    const std::string golden = readWhole(path);
    ASSERT_FALSE(golden.empty()) << "no golden file " << path;
    if (bytes == golden) return;
    reportDifference(name, bytes, golden);
}

// Replaces each (value, mark) pair's value by its mark, or back.
using Marks = std::vector<std::pair<std::string, std::string>>;
inline std::string replaced(std::string text, const Marks& marks, bool toMarks) {
    for (const auto& [value, mark] : marks) {
        const std::string& from = toMarks ? value : mark;
        const std::string& to = toMarks ? mark : value;
        if (from.empty()) continue;
        for (size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text;
}

// As expectGolden, for a text whose machine values stand in the golden file
// as marks (each value given with its whole context, so that nothing else is
// taken for it).
inline void expectGoldenMarked(const std::string& name, const std::string& bytes,
                               const Marks& marks) {
    if (std::getenv("CX_WRITE_OUTPUTS")) return expectGolden(name, replaced(bytes, marks, true));
    const std::string path = std::string(CX_OUTPUTS_GOLDEN) + "/" + name;
    const std::string golden = replaced(readWhole(path), marks, false);
    if (golden == bytes) return;
    // Against the golden text with this machine's values put back.
    reportDifference(name, bytes, golden);
}

// The golden text with this machine's values put back, for outputs derived
// from it (a request's encoding); the empty text while writing.
inline std::string goldenText(const std::string& name, const Marks& marks) {
    if (std::getenv("CX_WRITE_OUTPUTS")) return {};
    return replaced(readWhole(std::string(CX_OUTPUTS_GOLDEN) + "/" + name), marks, false);
}

// The random source as a fixed sequence for as long as it lives.
class FixedRandom {
public:
    FixedRandom() {
        auto state = std::make_shared<uint32_t>(2463534242u);
        previous_ = fw::setRandomSource([state](unsigned char* out, size_t n) {
            for (size_t i = 0; i < n; ++i) {
                uint32_t& x = *state;
                x ^= x << 13, x ^= x >> 17, x ^= x << 5;
                out[i] = static_cast<unsigned char>(x >> 24);
            }
        });
    }
    ~FixedRandom() { fw::setRandomSource(previous_); }
    FixedRandom(const FixedRandom&) = delete;
    FixedRandom& operator=(const FixedRandom&) = delete;

private:
    fw::RandomSource previous_;
};

// Monday 1 January 2024, 00:00 UTC, an hour east of UTC.
inline constexpr double kNow = 3786912000.0;

enum class Size { Small, Large };
inline const char* sizeName(Size size) {
    return size == Size::Small ? "small" : "large";
}

inline ServiceRecordClass record(const char* name, const char* category, const char* type,
                                 const char* user, const char* password, const char* web,
                                 const char* notes, const char* sub, const char* updated,
                                 int32_t uses, const char* lastUse) {
    ServiceRecordClass r;
    r.ServiceName = name;
    r.ServiceCategory = category;
    r.ServiceType = type;
    r.ServiceUsername = user;
    r.ServicePassword = password;
    r.ServiceWebAddress = web;
    r.ServiceNotes = notes;
    r.ServiceSubCategory = sub;
    r.ServiceUpdateTime = updated;
    r.ServiceUseCount = uses;
    r.ServiceLastUseTime = lastUse;
    return r;
}

// A dozen services of every kind: logins, bookmarks, text clips and others,
// in categories with subcategories, with non-ASCII names and notes, a TAB
// and line breaks in notes, and a tombstone.
inline std::vector<ServiceRecordClass> smallServices() {
    return {
        record("Nordbank Online", "Banking", "Username/Password", "jane.doe", "S3cr3t!\xc3\xbc",
               "https://bank.example/login", "Card ends 4242\tPIN in the safe\nsecond line",
               "Cards/Credit", "3786825600", 12, "3786829200"),
        record("Mail \xe2\x80\x94 Work", "Work", "Username/Password", "jdoe@work.example",
               "hunter2", "https://mail.work.example", "", "", "3786830000", 3, "3786831000"),
        record("Wiki", "Work", "Name/PIN", "J. Doe", "4711", "https://wiki.work.example/a?b=1&c=2",
               "Team space <dev> & \"ops\"", "Teams/Dev", "3786832000", 0, "0"),
        record("Rezepte f\xc3\xbcr Kuchen", "Bookmark", "Username/Password", "NoUsername",
               "NoPassword", "https://kochen.example/kuchen", "", "", "3786833000", 1,
               "3786834000"),
        record("Tagesschau", "Bookmark", "Username/Password", "NoUsername", "NoPassword",
               "https://news.example/", "", "", "3786833500", 0, "0"),
        record("Home address", "Textclip", "Username/Password", "NoUsername", "NoPassword", "",
               "Main Street 1\r\nLondon\r\nE1 6AN", "", "3786835000", 5, "3786836000"),
        record("Gym locker", "Home", "Name/PIN", "Locker 17", "1234", "", "Blue door", "Sport",
               "3786837000", 2, "3786838000"),
        record("Caf\xc3\xa9 WLAN", "\xc3\x9cnterwegs", "Username/Password", "gast", "kaffee&kuchen",
               "http://192.168.0.1/", "Passwort an der Theke \xe2\x98\x95", "Reisen/Zug",
               "3786839000", 7, "3786840000"),
        record("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e Service", "\xc3\x9cnterwegs",
               "Username/Password", "\xe5\xb1\xb1\xe7\x94\xb0",
               "pa\xc3\x9f"
               "wort",
               "", "\xf0\x9f\x94\x91 key\tand tab", "", "3786841000", 0, "0"),
        record("Old Forum", "Deleted", "Username/Password", "x", "y", "", "", "", "-3786000100", 0,
               "0"),
        record("Loose note", "Unsorted", "Username/Password", "", "", "", "only a note", "",
               "3786842000", 0, "0"),
        record("Tax office", "Home", "Username/Password", "ID 12/345/67890", "Steuer#2024",
               "https://tax.example/portal", "Line one\rLine two", "Papers/Tax", "3786843000", 9,
               "3786844000"),
    };
}

// Service i of the larger store, as the benchmarks make theirs, its notes
// ending in 240 characters that do not compress (the same for the same i),
// so that the store's vault block outgrows the size above which a reader
// streams it.
inline ServiceRecordClass largeService(int64_t i) {
    const std::string n = std::to_string(i);
    ServiceRecordClass s;
    s.ServiceName = "Online Account " + n + " Portal";
    s.ServiceType = "Username/Password";
    s.ServiceUsername = "firstname.lastname" + n + "@example-mail.org";
    s.ServicePassword = "Pw" + std::to_string(i * 7919 % 100000) + "#x!";
    s.ServiceNotes = "Customer number " + n + "\tSupport line +44 20 7946 0" + n + "\t";
    uint64_t seed = 88172645463325252ull ^ static_cast<uint64_t>(i) * 0x9e3779b97f4a7c15ull;
    static const char alphabet[] =
        "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789!#%&*+-=?@";
    for (int c = 0; c < 240; ++c) {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        s.ServiceNotes += alphabet[seed % (sizeof alphabet - 1)];
    }
    s.ServiceCategory = "Client " + std::to_string(i % 200) + " Accounts";
    s.ServiceSubCategory = i % 3 ? "Personal/Main" : "";
    s.ServiceWebAddress = "https://www.service" + n + ".example.com/account/login";
    s.ServiceUpdateTime = std::to_string(3786825600 - i * 60);
    s.ServiceUseCount = static_cast<int32_t>(i % 500);
    s.ServiceLastUseTime = std::to_string(3786825600 - i);
    return s;
}

// The size from which the readers of a data or distribution file stream its
// layers and its vault block.
inline constexpr size_t kStreamedBytes = 256 * 1024;

inline constexpr int64_t kLargeCount = 1000;
inline constexpr const char* kMasterPassword = "Harbour Master 7";

// The account in memory as after its login: the credentials, recovery clues,
// online account, every preference the data file stores, the window places
// and the store of that size with its categories.
inline void setFixedInput(Size size) {
    using namespace Store;
    Login::masterPassword = kMasterPassword;
    Login::masterPasswordLast = "Harbour Master 6";
    Login::recoveryQuestions = {"First pet?",
                                "Stra\xc3\x9f"
                                "e der Kindheit?"};
    Login::recoveryAnswers = {"Rex",
                              "Lindenstra\xc3\x9f"
                              "e 3"};
    Login::autoLockTime = 300000;
    OnlineSync::onlineSyncUsername = "syncuser1";
    OnlineSync::onlineSyncPassword = "secret42";
    OnlineSync::onlineEncryptSyncPassword = "1, 2, 3, 4, 5, 6, 7, 65535";
    MainWindowState::mainWindowInUse = true;
    mainWindowHori = 100;
    mainWindowVert = 160;
    addWindowHori = 140;
    addWindowVert = 200;
    masterWindowHori = 180;
    masterWindowVert = 240;
    skinName = "White Marble";
    lastSelectedCategory = "Banking";
    lastSelectedService = "Nordbank Online";
    autoSyncToDesktop = true;
    maskPasswords = true;
    passwordGeneratorType = "Alphanumeric";
    passwordSize = 12;
    installationID = "3786825600-482913";
    usernamePasswordTransferType = "TimedPaste";
    timedPasteTime = 3;
    autoEnterKeyPress = true;
    enableAutoDistribution = true;
    getNewsOnLaunch = false;
    buttonStyleName = "WinXP";
    windowTransparency = 0;
    onlineSyncEveryDay = false;
    onlineSyncTime.clear();
    lastOnlineSyncTimeStamp = 0;
    currentUserName = "Default";
    isVaultLoaded = true;
    dataFileRestored = false;
    dataVersion = "2.0";
    coreVaultBlock.clear();

    Module1::clearServiceStore();
    categoryList.clear();
    Module1::addBuiltInCategories();
    if (size == Size::Small) {
        for (const char* c : {"Banking", "Work", "Home", "\xc3\x9cnterwegs"})
            categoryList.push_back(c);
        for (const ServiceRecordClass& s : smallServices())
            Module1::appendService(s);
    } else {
        for (int c = 0; c < 200; ++c)
            categoryList.push_back("Client " + std::to_string(c) + " Accounts");
        for (int64_t i = 1; i <= kLargeCount; ++i)
            Module1::appendService(largeService(i));
    }
    Module1::sortCategories();
}

// The store changed since a sync: every third service changed here later,
// every fifth one older here than the copy synced, and two services added.
inline void changeTheStore() {
    using namespace Store;
    for (size_t i = 0; i < serviceNames.size(); ++i) {
        const int64_t updated = std::stoll(serviceUpdateTimes[i]);
        if (updated < 0) continue;
        if (i % 3 == 0) {
            servicePasswords[i] += " changed";
            serviceUpdateTimes[i] = std::to_string(updated + 600);
        } else if (i % 5 == 0) {
            servicePasswords[i] += " older";
            serviceUpdateTimes[i] = std::to_string(updated - 600);
        }
    }
    for (const char* name : {"Added here \xc3\xa9", "Added here too"})
        Module1::appendService(record(name, "Work", "Username/Password", "new", "fresh", "", "", "",
                                      "3786913000", 0, "0"));
}

// The test clock and the fixed random source, in force while it lives.
struct FixedSeams {
    fw::TestClock clock{kNow, 3600};
    fw::ScopedClock clockInForce{clock};
    FixedRandom random;
};

}  // namespace outputs
