// A user creates, verifies and clears an online account, sets the PIN and
// the daily time, syncs and stops; two installations with one account and
// PIN end with the same services. Alice opens Sync > Setup Online Sync...,
// types the account, presses Create Account, Verify Login and Clear Online
// File, types the PIN on the pad, ticks "Sync Every Day At:" and picks a
// time, presses Sync Now and waits for the upload, then Sync Now again and
// Stop, and closes the window; Bob, on an installation of his own, types the
// same account and PIN and syncs; Alice, started again, syncs from the Sync
// menu. The real custodex runs on an Xvfb display of the test's own, driven
// only by X events, and talks to the sync service of the test's own, on the
// port of this machine the test build names for it (so in the test's own
// network, not in an empty one of its own as the other stories' programs).
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "distribution/pseudo_jobs.h"
#include "e2e/design_places.h"
#include "e2e/story_data.h"
#include "e2e/story_support.h"
#include "framework/text.h"
#include "support/online_service_test_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using e2e::DesignPlace;
using e2e::DesignWindow;
using e2e::TopLevel;

constexpr const char* kAlice = "Tall Oak 42!";
constexpr const char* kBob = "Blue Gate 7";
constexpr const char* kAccount = "storyuser1";
constexpr const char* kAccountPassword = "secret123";
// Typed on the pad: digits, and "," for the comma key.
constexpr const char* kPinKeys = "11,22,33,44,55,66,77,65535";
constexpr const char* kPin = "11, 22, 33, 44, 55, 66, 77, 65535";

// OnlineSyncDialog as its class designs it.
namespace online {
constexpr const char* kTitle = "Online Synchronization";
constexpr DesignWindow kWindow{458, 578};
constexpr DesignPlace UsernameField{20, 36, 140, 22};
constexpr DesignPlace PasswordField{220, 36, 140, 22};
constexpr DesignPlace CreateAccountButton{20, 68, 140, 25};
constexpr DesignPlace VerifyLoginButton{220, 68, 140, 25};
constexpr DesignPlace ClearOnlineFileButton{20, 262, 140, 25};
// The check box's own square at the left of "Sync Every Day At:".
constexpr DesignPlace SyncEveryDayCheckBox{20, 400, 20, 20};
constexpr DesignPlace SyncTimePopupMenu{185, 398, 100, 24};
constexpr DesignPlace SyncNowButton{20, 436, 140, 25};
constexpr DesignPlace MyCloseButton{337, 436, 101, 25};
// Shown while a sync runs.
constexpr DesignPlace SyncProgressWheel{166, 440, 16, 16};
constexpr DesignPlace StatusText{20, 478, 418, 80};
// The pad's key in a row and column of three columns of 22-pixel keys.
constexpr DesignPlace padKey(int row, int column) {
    return DesignPlace{345 + column * 29, 132 + row * 28, 22, 22};
}
}  // namespace online

bool onlineServiceIsHere() {
    return std::string(CX_ONLINE_SCHEME) == "http" && std::string(CX_ONLINE_HOST) == "127.0.0.1" &&
           CX_ONLINE_PORT >= 1024;
}

class OnlineSyncStoryTest : public e2e::StoryTest {
protected:
    OnlineSyncStoryTest() {
        settings_.extraEnvironment = {{"TZ", "UTC"}};
        // The test build's addresses are all of this machine: news to a
        // closed port, the online service to this story's server.
        settings_.isolatedNetwork = false;
    }

    void prepare() override {
        if (!onlineServiceIsHere())
            GTEST_SKIP() << "this build's online service is not a plain port of this machine";
        server_ = std::make_unique<testsupport::OnlineServiceTestServer>(
            testsupport::OnlineServiceTestServer::Transport::Plain, CX_ONLINE_PORT);
        ASSERT_TRUE(server_->listening())
            << "port " << CX_ONLINE_PORT << " of 127.0.0.1 is taken: is another run of this "
            << "story going on?";
    }

    fs::path dataFile(const std::string& user) const {
        return desktopDataFolder(user) / "Prefs.txt";
    }
    std::map<std::string, std::string> servicesOf(const std::string& user,
                                                  const std::string& password) const {
        return e2e::storedServices(dataFile(user), password, {"xServicePassword"}, "");
    }

    // The requests of one script the service has read so far.
    size_t requestsOf(const std::string& script) const {
        size_t count = 0;
        for (const auto& request : server_->requests())
            if (request.at("script") == script) ++count;
        return count;
    }
    // Polls until the script has had more than before requests: the
    // scheduler runs a queued job at three of every four quarter-minute
    // steps, so a download and its upload take up to a minute.
    bool requestedAgain(const std::string& script, size_t before) {
        const auto end = std::chrono::steady_clock::now() + 75s;
        while (std::chrono::steady_clock::now() < end) {
            if (requestsOf(script) > before) return true;
            std::this_thread::sleep_for(100ms);
        }
        if (!run_->running()) ADD_FAILURE() << "the program has ended";
        return false;
    }
    // Until the wall clock is well clear of a quarter-minute step, so that
    // the two presses that follow come between two steps.
    static void clearOfAQuarterStep() {
        ASSERT_TRUE(e2e::pollUntil(
            [] {
                const int second = static_cast<int>(std::time(nullptr) % 15);
                return second >= 1 && second <= 10;
            },
            200ms));
    }

    // Until the wall clock is past the next two quarter-minute steps, by a
    // few seconds: a queued request goes out at one of them, as the
    // scheduler skips one step in four. No request is the sign that the
    // steps ran: the scheduler is aligned to the clock, so the clock is.
    static void untilPastTheNextQuarterSteps() {
        const std::time_t next = (std::time(nullptr) / 15 + 2) * 15;
        while (std::time(nullptr) < next + 3)
            std::this_thread::sleep_for(200ms);
    }

    void click(const TopLevel& window, DesignPlace place) {
        StoryTest::click(window, online::kWindow, place);
    }
    e2e::RgbImage look(const TopLevel& window, DesignPlace place) {
        return placePicture(window, online::kWindow, place);
    }

    // A press of a button that sends an account request, its arrival, and
    // its answer in the status line.
    void request(const TopLevel& window, DesignPlace button, const std::string& script) {
        const size_t before = requestsOf(script);
        const e2e::RgbImage status = look(window, online::StatusText);
        click(window, button);
        EXPECT_TRUE(requestedAgain(script, before)) << script << " was not requested";
        EXPECT_TRUE(waitForPlaceChange(window, online::kWindow, online::StatusText, status,
                                       "the status line after " + script));
    }

    // The File menu, then the arrow keys to the third menu, "Sync", and
    // down that many items (the first is chosen when it opens).
    void chooseSyncItem(const TopLevel& mainWindow, int rowsDown) {
        ASSERT_NO_FATAL_FAILURE(chooseMenuItem(mainWindow, 2, rowsDown));
    }
    std::optional<TopLevel> openOnlineSync(const TopLevel& mainWindow) {
        chooseSyncItem(mainWindow, 0);
        return waitForWindow(online::kTitle, online::kWindow, "the online account window");
    }

    // The account typed into the window's two fields.
    void typeAccount(const TopLevel& window) {
        ASSERT_TRUE(
            StoryTest::clickAndType(window, online::kWindow, online::UsernameField, kAccount));
        ASSERT_TRUE(StoryTest::clickAndType(window, online::kWindow, online::PasswordField,
                                            kAccountPassword));
    }
    // The PIN pressed on the pad, key by key.
    void typePin(const TopLevel& window) {
        for (const char key : std::string(kPinKeys)) {
            if (key == ',') {
                click(window, online::padKey(3, 1));
            } else if (key == '0') {
                click(window, online::padKey(3, 0));
            } else {
                const int digit = key - '1';
                click(window, online::padKey(digit / 3, digit % 3));
            }
        }
    }
    // Sync Now, then the download's and the upload's requests; the sync has
    // ended once the progress wheel is hidden again.
    void syncNow(const TopLevel& window) {
        const size_t uploads = requestsOf("putpwfile.php");
        const e2e::RgbImage idle = look(window, online::SyncProgressWheel);
        click(window, online::SyncNowButton);
        EXPECT_TRUE(requestedAgain("putpwfile.php", uploads)) << "the sync uploaded nothing";
        EXPECT_TRUE(waitForPlaceLook(window, online::kWindow, online::SyncProgressWheel, idle,
                                     "the sync's end, the progress wheel hidden"));
    }
    // Close: the window hides and the settings are written.
    void close(const TopLevel& window) {
        click(window, online::MyCloseButton);
        ASSERT_TRUE(waitUntilGone(window, "the online account window after Close"));
    }

    std::unique_ptr<testsupport::OnlineServiceTestServer> server_;
};

TEST_F(OnlineSyncStoryTest, AnAccountSyncedFromTwoInstallationsEndsWithTheSameServices) {
    using e2e::at;
    e2e::writeDataFile(dataFile("alice"), kAlice,
                       {{"Team Wiki", at(1), "wiki-pw"}, {"Team Mail", at(1), "mail-pw"}}, false);
    e2e::writeDataFile(dataFile("bob"), kBob, {{"Bank", at(1), "bank-pw"}}, false);

    // 1. Alice: the account created, verified and its online file cleared;
    // the PIN on the pad, the daily time; Sync Now uploads her services.
    ASSERT_NO_FATAL_FAILURE(start(CX_CUSTODEX_PROGRAM, "alice.log", "alice"));
    std::optional<TopLevel> mainWindow = logIn("Custodex", kAlice);
    ASSERT_TRUE(mainWindow);
    std::optional<TopLevel> window = openOnlineSync(*mainWindow);
    ASSERT_TRUE(window);
    ASSERT_NO_FATAL_FAILURE(typeAccount(*window));
    request(*window, online::CreateAccountButton, "createacc.php");
    EXPECT_TRUE(server_->hasAccount(kAccount));
    request(*window, online::VerifyLoginButton, "verifyacc.php");
    request(*window, online::ClearOnlineFileButton, "clearfile.php");
    typePin(*window);
    click(*window, online::SyncEveryDayCheckBox);
    ASSERT_NO_FATAL_FAILURE(
        choosePopupRow(*window, online::kWindow, online::SyncTimePopupMenu, {"Down"}));
    ASSERT_TRUE(waitUntilSettled(*window, "the online account window with the daily time"));
    picture("Alice's account, PIN and daily time", *window);
    syncNow(*window);
    ASSERT_TRUE(server_->storedFile(kAccount).has_value());
    picture("Alice's first sync", *window);

    // Sync Now again and Stop before its download goes out at the next
    // quarter-minute step: the sync ends at once, and nothing is sent for
    // it, neither then nor at that step.
    clearOfAQuarterStep();
    const size_t downloads = requestsOf("getpwfile.php");
    const size_t uploads = requestsOf("putpwfile.php");
    const e2e::RgbImage idle = look(*window, online::SyncProgressWheel);
    const e2e::RgbImage closeButton = look(*window, online::MyCloseButton);
    click(*window, online::SyncNowButton);
    // The sync has started once Close has become Stop.
    ASSERT_TRUE(waitForPlaceChange(*window, online::kWindow, online::MyCloseButton, closeButton,
                                   "Close turned Stop by Sync Now"));
    click(*window, online::MyCloseButton);
    picture("Alice's stopped sync", *window);
    ASSERT_TRUE(waitForPlaceLook(*window, online::kWindow, online::SyncProgressWheel, idle,
                                 "the stopped sync's end, the progress wheel hidden"));
    // The steps at which the download would have gone out have passed.
    untilPastTheNextQuarterSteps();
    ASSERT_NO_FATAL_FAILURE(close(*window));
    EXPECT_EQ(requestsOf("getpwfile.php"), downloads) << "the stopped sync downloaded";
    EXPECT_EQ(requestsOf("putpwfile.php"), uploads) << "the stopped sync uploaded";
    ASSERT_NO_FATAL_FAILURE(quit(*mainWindow));

    const std::map<std::string, std::string> settings =
        e2e::storedRecords(dataFile("alice"), kAlice);
    const auto setting = [&](const std::string& key) {
        const auto found = settings.find(key);
        return found == settings.end() ? std::string("(none)") : found->second;
    };
    EXPECT_EQ(setting("xOnlineSyncUsernamex"), kAccount);
    EXPECT_EQ(setting("xOnlineSyncPasswordx"), kAccountPassword);
    EXPECT_EQ(setting("xOnlineEncryptSyncPasswordx"), kPin);
    EXPECT_TRUE(fw::equalsCI(setting("xOnlineSyncEveryDayx"), "true"));
    EXPECT_EQ(setting("xOnlineSyncTimex"), "8:00am");

    // 2. Bob: the same account and PIN; his sync brings Alice's services
    // and uploads them with his own.
    ASSERT_NO_FATAL_FAILURE(start(CX_CUSTODEX_PROGRAM, "bob.log", "bob"));
    mainWindow = logIn("Custodex", kBob);
    ASSERT_TRUE(mainWindow);
    window = openOnlineSync(*mainWindow);
    ASSERT_TRUE(window);
    ASSERT_NO_FATAL_FAILURE(typeAccount(*window));
    typePin(*window);
    syncNow(*window);
    picture("Bob's sync", *window);
    ASSERT_NO_FATAL_FAILURE(close(*window));
    ASSERT_NO_FATAL_FAILURE(quit(*mainWindow));

    // 3. Alice again, from the Sync menu's Do Online Sync Now with her
    // stored account: she gets Bob's service.
    ASSERT_NO_FATAL_FAILURE(start(CX_CUSTODEX_PROGRAM, "alice2.log", "alice"));
    mainWindow = logIn("Custodex", kAlice);
    ASSERT_TRUE(mainWindow);
    const size_t before = requestsOf("putpwfile.php");
    chooseSyncItem(*mainWindow, 1);
    // The service has stored the upload once it has the request; the
    // program's reading of the answer changes nothing it keeps: the merge
    // its Quit writes was made at the download.
    ASSERT_TRUE(requestedAgain("putpwfile.php", before)) << "Do Online Sync Now uploaded nothing";
    ASSERT_NO_FATAL_FAILURE(quit(*mainWindow));

    const std::map<std::string, std::string> both{
        {"Bank", "bank-pw"}, {"Team Mail", "mail-pw"}, {"Team Wiki", "wiki-pw"}};
    EXPECT_EQ(servicesOf("bob", kBob), both);
    EXPECT_EQ(servicesOf("alice", kAlice), both);
    EXPECT_EQ(e2e::distributedServices(*server_->storedFile(kAccount),
                                       Distribution::numberListToHex(kPin)),
              both)
        << "the online file, as a third installation with the PIN opens it";
}

}  // namespace
