// The CX Server requests as the server receives them: the connection
// window's validation and registration (a user's login), then the sync runs
// as the scheduler starts them: an upload of the account's data set, a read
// that brings that copy back to a store changed since and merges it, and the
// upload of the merged store the read queues. Each request's command,
// decoded by the test server's own codec, is compared with its golden text;
// the body on the wire with the test server's encoding of that golden text,
// form-encoded; the head as read, its Content-Length a mark (the body's
// length follows this machine's names).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crypto/salted_digest.h"
#include "cxserver/cx_server_codes.h"
#include "cxserver/cx_server_command.h"
#include "cxserver/cx_server_fixture.h"
#include "cxserver/cx_server_replies.h"
#include "distribution/scheduler.h"
#include "framework/http_socket.h"
#include "golden_outputs.h"
#include "platform/system_identity.h"
#include "support/cx_test_server.h"
#include "support/press.h"

namespace {

int fixedPort(outputs::Size size) {
    return size == outputs::Size::Small ? 28473 : 28474;
}

class CXServerOutputsTest : public testsupport::CXServerTest,
                            public ::testing::WithParamInterface<outputs::Size> {
protected:
    CXServerOutputsTest() : fixed(fixedPort(GetParam())) {}

    // The values of this machine that a request carries, each in its tags.
    static outputs::Marks machineMarks() {
        auto tagged = [](const std::string& tag, const std::string& value) {
            return "<" + tag + ">" + value + "</" + tag + ">";
        };
        return {
            {tagged("CXUserLogin", platform::loginName()), tagged("CXUserLogin", "{login}")},
            {tagged("CXComputerName", platform::computerName()),
             tagged("CXComputerName", "{computer}")},
            {tagged("CXComputerSignature", CommonModule::saltedMD5Hex(platform::machineID())),
             tagged("CXComputerSignature", "{signature}")},
        };
    }

    // The run at the queue's head, as the scheduler's step starts it, to its
    // end.
    void runQueued(const std::string& run) {
        Distribution::ImportExportQueue = {run};
        Distribution::queueStep();
        ASSERT_TRUE(Distribution::RequestPending) << run;
        ASSERT_TRUE(waitForEnd()) << run;
    }

    outputs::FixedSeams seams;
    testsupport::CXTestServer fixed;
};

TEST_P(CXServerOutputsTest, TheCommandsSendTheRequestsTheySent) {
    ASSERT_EQ(fixed.address(), "127.0.0.1:" + std::to_string(fixedPort(GetParam())));
    outputs::setFixedInput(GetParam());
    using testsupport::click;
    CXServerDialog& window = openConnectionWindow();
    ASSERT_TRUE(testsupport::replaceText(window.IPAddressTextField, fixed.address()));
    ASSERT_TRUE(click(window.ConnectWithCXSButton));
    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(testsupport::typeInto(window.UserNameTextField, "Nora Quist"));
    ASSERT_TRUE(testsupport::typeInto(window.DeptTextField, "Accounts"));
    ASSERT_TRUE(testsupport::typeInto(window.EmailAddressTextField, "nora@example.com"));
    ASSERT_TRUE(click(window.RegisterWithCXSButton));
    ASSERT_TRUE(waitForEnd());
    seams.clock.advanceSeconds(30);
    runQueued(CXServer::kUploadRun);
    ASSERT_EQ(fixed.commands().size(), 3u);
    const std::string copy = testsupport::cxField(fixed.commands()[2], "CXData");
    ASSERT_FALSE(copy.empty());

    seams.clock.advanceSeconds(3600);
    outputs::changeTheStore();
    fixed.script({200,
                  {{"CXSCmdReply", "CXReadData"},
                   {"CXSTime", "1"},
                   {"CXSStatus", "ReadSuccess"},
                   {"CXSData", copy},
                   {"CXSWriteDate", "2"},
                   {"CXSNextSyncPeriod", "60"}}});
    runQueued("Import XXXCXServerSyncDownloadXXX");
    // The merge took the copy where it was the later one.
    for (size_t i = 5; i < Store::servicePasswords.size(); i += 15)
        EXPECT_EQ(Store::servicePasswords[i].find(" older"), std::string::npos) << i;
    ASSERT_EQ(Distribution::ImportExportQueue, std::vector<std::string>{CXServer::kUploadRun});
    seams.clock.advanceSeconds(30);
    Distribution::queueStep();
    ASSERT_TRUE(waitForEnd());

    const std::vector<std::string> commands = fixed.commands();
    const std::vector<std::string> raw = fixed.rawRequests();
    ASSERT_EQ(commands.size(), 5u);
    ASSERT_EQ(raw.size(), 5u);
    const char* const names[] = {"validate", "login", "write", "read", "write_merged"};
    for (size_t n = 0; n < commands.size(); ++n) {
        SCOPED_TRACE(names[n]);
        const std::string stem =
            "cx_server_" + std::string(outputs::sizeName(GetParam())) + "_" + names[n];
        outputs::expectGoldenMarked(stem + "_command.txt", commands[n], machineMarks());
        const size_t end = raw[n].find("\r\n\r\n");
        ASSERT_NE(end, std::string::npos);
        const std::string body = raw[n].substr(end + 4);
        // The head names the body's length, which holds this machine's values.
        outputs::expectGoldenMarked(stem + "_head.txt", raw[n].substr(0, end + 4),
                                    {{"Content-Length: " + std::to_string(body.size()) + "\r\n",
                                      "Content-Length: {length}\r\n"}});
        const std::string golden = outputs::goldenText(stem + "_command.txt", machineMarks());
        if (!golden.empty()) {
            EXPECT_EQ(body, fw::formEncoded({{"Data", testsupport::cxEncode(golden)}}))
                << "the body is not the encoding of the golden command";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, CXServerOutputsTest,
                         ::testing::Values(outputs::Size::Small, outputs::Size::Large),
                         [](const auto& info) { return outputs::sizeName(info.param); });

}  // namespace
