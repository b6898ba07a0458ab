/*
 * Drives the CX Server connection window as a user would, against a TLS test server on the local
 * machine. A test types an address, clicks Connect and runs the event loop until the pending
 * request has ended; Register works only after a successful connect. The results are then read
 * from several places: the window's labels, the commands the server received, the stored settings,
 * the job table and the distribution log. Window, client state and job columns are globals that
 * the fixture resets around each test, so a test that repeats a step inherits what its earlier
 * steps left there. Replies other than the server's usual ones are scripted just before the click
 * that asks for them.
 */
#include <QTest>
#include <cstdio>
#include <string>
#include <vector>

#include "cx_server_fixture.h"
#include "cxserver/cx_server_codes.h"
#include "cxserver/cx_server_command.h"
#include "cxserver/cx_server_request.h"
#include "framework/ui/qt_text.h"
#include "store/cxserver_settings.h"
#include "support/press.h"
#include "support/tls_test_server.h"

namespace {

using testsupport::click;
using testsupport::cxField;
using testsupport::cxKeys;
using testsupport::replaceText;
using testsupport::typeInto;

// The helpers use EXPECT because gtest's ASSERT macros need a function that returns void, and
// these return the window. A failure inside them is recorded but does not stop the calling test.
class CXConnectionTest : public testsupport::CXServerTest {
protected:
    // Connect as the user does: the address typed, then the button.
    CXServerDialog& connect() {
        CXServerDialog& window = openConnectionWindow();
        // Replaces the address the window starts with; typing alone would add to it.
        EXPECT_TRUE(replaceText(window.IPAddressTextField, server.address()));
        EXPECT_TRUE(click(window.ConnectWithCXSButton));
        // Read before waitForEnd runs the event loop, so this is the state the click itself sets,
        // not one that the reply brings.
        EXPECT_EQ(window.StatusLabel.Text(), "Status: Attempting to connect to CX Server...");
        EXPECT_TRUE(window.ConnectProgressWheel.Visible());
        EXPECT_TRUE(waitForEnd());
        return window;
    }

    // The trailing underscore is needed because register is a C++ keyword. The helper connects
    // first, since the Register button stays disabled until a server has answered.
    CXServerDialog& register_(const std::string& name, const std::string& dept,
                              const std::string& email) {
        CXServerDialog& window = connect();
        EXPECT_TRUE(typeInto(window.UserNameTextField, name));
        EXPECT_TRUE(typeInto(window.DeptTextField, dept));
        EXPECT_TRUE(typeInto(window.EmailAddressTextField, email));
        EXPECT_TRUE(click(window.RegisterWithCXSButton));
        EXPECT_EQ(window.StatusLabel.Text(), "Status: Registering user details with CX Server...");
        EXPECT_TRUE(waitForEnd());
        return window;
    }
};

// Asking for the implicit instance creates the window without showing it, so these are the values
// that the later tests start from.
TEST_F(CXConnectionTest, AFreshWindowStandsInItsDesignStateHidden) {
    CXServerDialog& window = CXServerDialog_ImplicitInstance();
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(window.IPAddressTextField.Text(), "192.168.1.6");
    for (fw::ui::Label* label : {&window.OrganizationLabel, &window.ServerNameLabel,
                                 &window.ServerSignatureLabel, &window.ServerIPAddressLabel})
        EXPECT_EQ(label->Text(), "-");
    EXPECT_FALSE(window.RegisterWithCXSButton.Enabled());
    EXPECT_FALSE(window.ConnectProgressWheel.Visible());
    EXPECT_FALSE(window.RegisterProgressWheel.Visible());
    EXPECT_FALSE(window.WriteButton.Visible());
    EXPECT_FALSE(window.ReadButton.Visible());
    EXPECT_EQ(window.DoneButton.Caption(), "Done");
    EXPECT_EQ(window.StatusLabel.Text(), "Status:");
    EXPECT_EQ(window.Width(), 411);
    EXPECT_EQ(window.Height(), 627);
    // The computer's labels are filled when the window is made.
    EXPECT_NE(window.LoginLabel.Text(), "-");
    EXPECT_NE(window.ComputerNameLabel.Text(), "-");
}

// Follows one successful connect from the reply's fields in the labels to the bytes the server
// received. Connecting alone must leave no settings file; that comes with registration.
TEST_F(CXConnectionTest, ConnectShowsTheServersIdentityAndEnablesRegister) {
    CXServerDialog& window = connect();
    EXPECT_EQ(window.OrganizationLabel.Text(), server.organisation);
    EXPECT_EQ(window.ServerIPAddressLabel.Text(), server.address());
    EXPECT_EQ(window.ServerNameLabel.Text(), server.computerName);
    EXPECT_EQ(window.ServerSignatureLabel.Text(), server.signature);
    EXPECT_TRUE(window.RegisterWithCXSButton.Enabled());
    EXPECT_FALSE(window.ConnectProgressWheel.Visible());
    EXPECT_EQ(window.StatusLabel.Text(), "Status: CX Server details retrieved and displayed");
    EXPECT_FALSE(CXServer::cxsFirstContact);
    // Nothing is stored on first contact.
    EXPECT_FALSE(Store::cxServerPrefsFile.exists());
    EXPECT_EQ(Store::CXServerOrganisation, "");

    const std::vector<std::string> commands = server.commands();
    ASSERT_EQ(commands.size(), 1u);
    // The keys are compared as a list, so their order is part of the check as well as their names.
    EXPECT_EQ(cxKeys(commands[0]),
              (std::vector<std::string>{"CXCommand", "CXIPAddress", "CXTime"}));
    EXPECT_EQ(cxField(commands[0], "CXCommand"), "CXServerValidate");
    EXPECT_EQ(cxField(commands[0], "CXIPAddress"), "127.0.0.1");
    EXPECT_EQ(cxField(commands[0], "CXTime").find_first_not_of("0123456789"), std::string::npos);
    const std::string raw = server.rawRequests()[0];
    // rfind with position 0 can match at the start alone, which makes this a "begins with" test.
    EXPECT_EQ(raw.rfind("POST /cxs.cmd HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(raw.find("User-Agent: Custodex client 8.2.5\r\n"), std::string::npos);
    EXPECT_NE(raw.find("Accept-Language: en-us\r\n"), std::string::npos);
    // The blank line ends the headers, so this shows that the body begins with "Data=".
    EXPECT_NE(raw.find("\r\n\r\nData="), std::string::npos);
    EXPECT_EQ(CXServer::cxsLastURL, "https://" + server.address() + "/cxs.cmd");
}

// The server's names show as it sent them: a label's "&" marks no mnemonic
// there.
TEST_F(CXConnectionTest, TheServersNamesShowAsSent) {
    // A lone "&", a doubled one and one at the end are the cases where a label that handles
    // mnemonics would drop or underline something. Each pass connects again with the same window.
    for (const std::string name : {"Essen & Trinken", "AT&T", "&&x", "a&"}) {
        SCOPED_TRACE(name);
        server.organisation = name;
        server.computerName = "cx-" + name;
        CXServerDialog& window = connect();
        // Reads the text from the Qt label beneath the wrapper, since that is what Qt draws.
        EXPECT_EQ(fw::ui::fromQt(window.OrganizationLabel.label()->text()), name);
        EXPECT_EQ(fw::ui::fromQt(window.ServerNameLabel.label()->text()), "cx-" + name);
    }
}

// The fixture clears cxsFirstContact, so finding it true afterwards shows that the click sets it
// even when the address is refused. A successful reply is what sets it back to false.
TEST_F(CXConnectionTest, ARefusedAddressSendsNothingButLeavesTheFirstContactSet) {
    CXServerDialog& window = openConnectionWindow();
    for (const std::string address : {"10.0.0.256", "10.0.0", "10.0.0.5:", ""}) {
        ASSERT_TRUE(replaceText(window.IPAddressTextField, address));
        ASSERT_TRUE(click(window.ConnectWithCXSButton));
        EXPECT_EQ(window.StatusLabel.Text(), "Status: Invalid IP address entered") << address;
        EXPECT_FALSE(window.ConnectProgressWheel.Visible());
        // No request has started, so there is nothing to wait for between the clicks.
        EXPECT_FALSE(Distribution::RequestPending);
    }
    EXPECT_TRUE(CXServer::cxsFirstContact);
    EXPECT_EQ(server.requestCount(), 0u);
}

// The filters judge single keys, not the whole text. From "1a0. /2:3x" the keys 1, 0, ".", 2, ":"
// and 3 remain and give "10.2:3", which is no valid address; that is decided when Connect is
// clicked.
TEST_F(CXConnectionTest, TheFieldsTakeOnlyTheirTypedKeys) {
    CXServerDialog& window = openConnectionWindow();
    ASSERT_TRUE(replaceText(window.IPAddressTextField, ""));
    ASSERT_TRUE(typeInto(window.IPAddressTextField, "1a0. /2:3x"));
    EXPECT_EQ(window.IPAddressTextField.Text(), "10.2:3");
    // The name and department fields drop markup and punctuation but keep "Å", spaces and "/",
    // while the email field below drops "ó", the space and "/".
    ASSERT_TRUE(typeInto(window.UserNameTextField, "Åsa <B>'s \"#1\" / dept?&*%$^!\\"));
    EXPECT_EQ(window.UserNameTextField.Text(), "Åsa Bs 1 / dept");
    ASSERT_TRUE(typeInto(window.DeptTextField, "R&D <West>"));
    EXPECT_EQ(window.DeptTextField.Text(), "RD West");
    ASSERT_TRUE(typeInto(window.EmailAddressTextField, "nóra q/x@ex-1.org+_"));
    EXPECT_EQ(window.EmailAddressTextField.Text(), "nraqx@ex-1.org+_");
}

// Registration is the step that makes the server known to the client: it writes the settings file
// and adds the two sync rows. The period is counted in hours and the job table in minutes, so 60
// becomes "Every 3600" in the download row, while the upload row stays "Manually".
TEST_F(CXConnectionTest, NewRegoStoresTheSettingsFileWithItsNineFieldsInOrder) {
    CXServerDialog& window = register_("Nora Quist", "Accounts", "nora@example.com");
    EXPECT_EQ(window.StatusLabel.Text(), "Status: New user details stored successfully");
    EXPECT_EQ(window.DoneButton.Caption(), "Done");
    // The server's sync rows stand in the job table, run every sync period.
    EXPECT_EQ(jobRows(), syncRows(60));
    EXPECT_FALSE(window.RegisterProgressWheel.Visible());

    const std::vector<std::string> commands = server.commands();
    // The first command is the connect and the second the registration, which starts with the same
    // three fields and adds seven.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(cxKeys(commands[1]),
              (std::vector<std::string>{"CXCommand", "CXIPAddress", "CXTime", "CXUserLogin",
                                        "CXComputerName", "CXComputerSignature", "CXInstallationID",
                                        "CXUserName", "CXDepartment", "CXEmailAddress"}));
    EXPECT_EQ(cxField(commands[1], "CXUserName"), "Nora Quist");
    EXPECT_EQ(cxField(commands[1], "CXDepartment"), "Accounts");
    EXPECT_EQ(cxField(commands[1], "CXEmailAddress"), "nora@example.com");
    EXPECT_EQ(cxField(commands[1], "CXComputerSignature").size(), 32u);

    const std::string settings = CommonModule::readCXServerPrefsText();
    // Compares the whole text, so a changed field order, a missing "\r" or an extra field fails
    // here. The organisation, address, computer name, signature and period come from the server,
    // the first three from the typed fields.
    EXPECT_EQ(settings,
              "<CXServerUserName>Nora Quist</CXServerUserName>\r"
              "<CXServerEmailAddress>nora@example.com</CXServerEmailAddress>\r"
              "<CXServerDepartment>Accounts</CXServerDepartment>\r"
              "<CXServerOrganisation>" +
                  server.organisation +
                  "</CXServerOrganisation>\r"
                  "<CXServerIPAddress>" +
                  server.address() +
                  "</CXServerIPAddress>\r"
                  "<CXServerComputerName>" +
                  server.computerName +
                  "</CXServerComputerName>\r"
                  "<CXServerComputerSignature>" +
                  server.signature +
                  "</CXServerComputerSignature>\r"
                  "<CXServerNextSyncPeriod>" +
                  server.syncPeriod +
                  "</CXServerNextSyncPeriod>\r"
                  "<CXServerNextSyncOffset>7</CXServerNextSyncOffset>\r");
}

// Covers a user the server already knows, on a computer that already has its data. Prefs.txt is in
// place before Register, and the reply then leaves restore mode off and the timer for the initial
// data stopped.
TEST_F(CXConnectionTest, UpdatedRegoWithADataFileEndsWithDoneAndRestoresNothing) {
    ASSERT_TRUE(fw::FolderItem(prefs.child("Prefs.txt")).exists() == false);
    fw::writeFileAtomically(prefs.child("Prefs.txt"), "existing\r");
    // A job of the user's own, and sync rows of an earlier period.
    Distribution::ImportExportName = {"Team", "XXXCXServerSyncDownloadXXX"};
    // The six columns are parallel: index 0 is the user's job and index 1 the old download row.
    // They must keep the same length, or a row would mix the values of two jobs.
    Distribution::ImportExportType = {"Export", "Import"};
    Distribution::ImportExportEvery = {"Manually", "Every 120"};
    Distribution::ImportExportPassword = {"team password", "old"};
    Distribution::ImportExportFilePathURL = {"file://share", "CXServer"};
    Distribution::ImportExportCategories = {"Work", "Work"};
    CXServerDialog& window = connect();
    // Scripted after connect, so that it answers the registration and not the validation. It gives
    // an offset of 12 but no sync period, and the rows must still come out with 60 hours.
    server.script({200,
                   {{"CXSCmdReply", "CXUserLogin"},
                    {"CXSTime", "1"},
                    {"CXSStatus", "UpdatedRego"},
                    {"CXSNextSyncOffset", "12"}}});
    // A different caption beforehand makes the later check for "Done" prove that the reply set it.
    window.DoneButton.setCaption("Quit");
    ASSERT_TRUE(click(window.RegisterWithCXSButton));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(window.StatusLabel.Text(), "Status: User details updated successfully");
    EXPECT_EQ(window.DoneButton.Caption(), "Done");
    EXPECT_FALSE(CXServer::cxsRestoreMode);
    EXPECT_FALSE(window.CXSGetInitialDataTimer.enabled());
    EXPECT_EQ(Store::CXServerNextSyncOffset, "12");
    const std::string settings = CommonModule::readCXServerPrefsText();
    // Nothing was typed into the user fields, yet all nine keys must be written in their usual
    // order.
    EXPECT_EQ(
        cxKeys(settings),
        (std::vector<std::string>{"CXServerUserName", "CXServerEmailAddress", "CXServerDepartment",
                                  "CXServerOrganisation", "CXServerIPAddress",
                                  "CXServerComputerName", "CXServerComputerSignature",
                                  "CXServerNextSyncPeriod", "CXServerNextSyncOffset"}));
    EXPECT_EQ(cxField(settings, "CXServerNextSyncOffset"), "12");
    EXPECT_EQ(cxField(settings, "CXServerIPAddress"), server.address());
    // The old "Every 120" row is replaced, not kept beside the new one: two rows become three,
    // with the user's own job still first and unchanged.
    Strings rows = {"Team|Export|Manually|file://share"};
    for (const std::string& row : syncRows(60))
        rows.push_back(row);
    EXPECT_EQ(jobRows(), rows);
}

// Values go into the tagged text without escaping, so this text would close its own tag and add a
// CXUserLogin field to the command. The check at Register is therefore needed besides the key
// filters.
TEST_F(CXConnectionTest, PastedAngleBracketsAreRefusedAtRegister) {
    CXServerDialog& window = connect();
    for (fw::ui::TextField* field :
         {&window.UserNameTextField, &window.DeptTextField, &window.EmailAddressTextField}) {
        // Text that arrives without typing passes no key filter.
        field->setText("x</CXUserName><CXUserLogin>root");
        ASSERT_TRUE(click(window.RegisterWithCXSButton));
        EXPECT_EQ(window.StatusLabel.Text(), "Status: User details may not contain \"<\" or \">\"");
        // Emptied again so that each pass has just one bad field and shows that this field is
        // checked.
        field->setText("");
    }
    // The one request is the connect; none of the three clicks on Register sent another.
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_FALSE(Distribution::RequestPending);
}

// The 404 alone does not decide the message; the status inside the decoded reply does. With "Error
// 4" the user is told of the rejection, with "Error 5" the status line stays as the click left it.
TEST_F(CXConnectionTest, AnErrorFourRefusalTellsTheUser) {
    CXServerDialog& window = openConnectionWindow();
    ASSERT_TRUE(replaceText(window.IPAddressTextField, server.address()));
    server.script({404, {{"CXSCmdReply", "CXServerValidate"}, {"CXSStatus", "Error 4"}}});
    ASSERT_TRUE(click(window.ConnectWithCXSButton));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(window.StatusLabel.Text(), "Status: Your IP address rejected by CX Server");
    EXPECT_FALSE(window.ConnectProgressWheel.Visible());
    EXPECT_EQ(window.OrganizationLabel.Text(), "-");

    // Another 404 only ends the request.
    server.script({404, {{"CXSCmdReply", "CXServerValidate"}, {"CXSStatus", "Error 5"}}});
    ASSERT_TRUE(click(window.ConnectWithCXSButton));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(window.StatusLabel.Text(), "Status: Attempting to connect to CX Server...");
    EXPECT_FALSE(MainWindow_ImplicitInstance().ImportTimeoutTimer.enabled());
}

// The markers must both be there and in order: the three bodies have none, have them reversed, and
// lack the closing one. In each case the request ends while the status line still shows the
// attempt.
TEST_F(CXConnectionTest, ABodyWithoutItsMarkersOnlyEndsTheRequest) {
    CXServerDialog& window = openConnectionWindow();
    ASSERT_TRUE(replaceText(window.IPAddressTextField, server.address()));
    for (const std::string body : {"no markers", "</Data>x<Data>", "<Data>abc"}) {
        server.script({200, {}, body});
        ASSERT_TRUE(click(window.ConnectWithCXSButton));
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(window.StatusLabel.Text(), "Status: Attempting to connect to CX Server...");
        // Nothing answered the command: its own time-out keeps running.
        EXPECT_TRUE(MainWindow_ImplicitInstance().CXServerTimeoutTimer.enabled());
    }
    // A reply that does not decode is a command error.
    server.script({200, {}, "<Data>AAAA</Data>"});
    // Here the markers are found and the text between them fails to decode, which is reported to
    // the user, unlike the bodies above.
    ASSERT_TRUE(click(window.ConnectWithCXSButton));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(window.StatusLabel.Text(), "Status: CX Server command error");
}

TEST_F(CXConnectionTest, ARefusedConnectionEndsTheRequestAndAnUntrustedServerIsNotAnswered) {
    CXServerDialog& window = openConnectionWindow();
    ASSERT_TRUE(replaceText(window.IPAddressTextField, testsupport::refusingCXAddress()));
    ASSERT_TRUE(click(window.ConnectWithCXSButton));
    ASSERT_TRUE(waitForEnd());
    // A connection that fails stops both timers, whereas a body without markers leaves the
    // command's timer running.
    EXPECT_FALSE(MainWindow_ImplicitInstance().CXServerTimeoutTimer.enabled());
    EXPECT_FALSE(MainWindow_ImplicitInstance().ImportTimeoutTimer.enabled());
    // A refused connection is a failed connection, logged as one.
    EXPECT_EQ(logErrors(), Strings{"CXServer: Could not connect to CX Server"});

    // The peer is checked: a server whose authority is not trusted gets no
    // request.
    fw::ui::destroyImplicitInstances();
    CXServerDialog& again = openConnectionWindow();
    ASSERT_TRUE(replaceText(again.IPAddressTextField, server.address()));
    ASSERT_TRUE(click(again.ConnectWithCXSButton));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(server.requestCount(), 0u);
    // The log is kept across the two attempts, so the second failure adds a line equal to the
    // first. The parentheses make this two copies of the text.
    EXPECT_EQ(logErrors(), Strings(2, "CXServer: Could not connect to CX Server"));
}

// Done only hides the window; it neither cancels the request nor destroys the instance. It is
// clicked before the event loop is run to the end of the request, and the reply then fills the
// labels of the hidden window.
TEST_F(CXConnectionTest, DoneHidesTheWindowAndALateReplyStillReachesIt) {
    CXServerDialog& window = openConnectionWindow();
    ASSERT_TRUE(replaceText(window.IPAddressTextField, server.address()));
    ASSERT_TRUE(click(window.ConnectWithCXSButton));
    ASSERT_TRUE(click(window.DoneButton));
    EXPECT_FALSE(window.Visible());
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(window.OrganizationLabel.Text(), server.organisation);
}

// A server that refuses the connection, and one whose certificate no
// trusted authority vouches for, are both servers the window cannot reach.
TEST_F(CXConnectionTest, ARefusedConnectionAndAFailedHandshakeShowTheServerUnreachable) {
    const testsupport::TestCertificates& certs = testsupport::TestCertificates::get();
    // Its certificate comes from an authority that the client's socket was not given. The handler
    // would answer 200, so a client that skipped the check would not end up as unreachable.
    testsupport::TlsTestServer stranger(
        certs.strangerCertPem, certs.strangerKeyPem,
        testsupport::TlsTestServer::Versions::Tls12OrLater,
        [](const std::string&) { return std::string("HTTP/1.1 200 OK\r\n\r\n"); });
    const struct {
        const char* what;
        std::string address;
    } cases[] = {{"refused", testsupport::refusingCXAddress()},
                 {"untrusted certificate", "127.0.0.1:" + std::to_string(stranger.port())}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CXServerDialog& window = openConnectionWindow();
        ASSERT_TRUE(replaceText(window.IPAddressTextField, c.address));
        ASSERT_TRUE(click(window.ConnectWithCXSButton));
        // In the second pass this also shows that a new attempt replaces the "unreachable" text
        // left by the first.
        EXPECT_EQ(window.StatusLabel.Text(), "Status: Attempting to connect to CX Server...");
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(window.StatusLabel.Text(), "Status: CX Server is unreachable...");
        EXPECT_FALSE(window.ConnectProgressWheel.Visible());
        EXPECT_FALSE(window.RegisterProgressWheel.Visible());
    }
    // The handshake fails before HTTP begins, so the stranger has received no request, and with it
    // no command.
    EXPECT_TRUE(stranger.requests().empty());
}

}  // namespace
