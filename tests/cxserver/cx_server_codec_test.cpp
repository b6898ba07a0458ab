/*
 * Checks the rules of the CX Server protocol by calling its functions directly, with no window or
 * connection. A command starts as a list of fields, becomes tagged text, is encrypted into a form
 * that can be posted, and goes to a URL built from the typed address; each of these steps is
 * checked here on its own. The encoded form is also compared with a second implementation in the
 * test support code, so client and test server must agree on it. Most cases are rows of input and
 * expected result, and a failing row prints its input.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cxserver/cx_server_address.h"
#include "cxserver/cx_server_codec.h"
#include "cxserver/cx_server_codes.h"
#include "support/cx_test_server.h"

namespace {

// The codes have a gap: 8 gives the empty word, as do the values just outside the range, -1 and
// 10.
TEST(CXServerCodes, EveryCodeHasItsWordAndOthersNone) {
    const std::vector<std::pair<int, std::string>> table = {{0, "CXServerValidate"},
                                                            {1, "CXUserLogin"},
                                                            {2, "CXSavePrefs"},
                                                            {3, "CXGetGroupData"},
                                                            {4, "CXSetGroupData"},
                                                            {5, "CXReadData"},
                                                            {6, "CXWriteData"},
                                                            {7, "CXClear"},
                                                            {9, "CXPing"},
                                                            {8, ""},
                                                            {-1, ""},
                                                            {10, ""}};
    for (const auto& [code, word] : table)
        EXPECT_EQ(CXServer::commandWord(code), word) << code;
    // The lookup back from word to code ignores case and knows just the commands that may be sent
    // again. CXClear has code 7 in the table above, yet gives -1 here, the same answer as for an
    // empty word.
    EXPECT_EQ(CXServer::resendableCode("cxreaddata"), 5);
    EXPECT_EQ(CXServer::resendableCode("CXPing"), 9);
    EXPECT_EQ(CXServer::resendableCode("CXClear"), -1);
    EXPECT_EQ(CXServer::resendableCode(""), -1);
}

// B stays ahead of A, so fields go out in the order given, not sorted, and "&" is written without
// escaping. An empty value still gets its pair of tags.
TEST(CXServerCodec, TaggedTextKeepsTheOrderAndWritesValuesAsTheyAre) {
    EXPECT_EQ(CXServer::dictionaryToTaggedText({}), "");
    EXPECT_EQ(CXServer::dictionaryToTaggedText(
                  {{"CXCommand", "CXPing"}, {"CXIPAddress", ""}, {"CXTime", "3786825600"}}),
              "<CXCommand>CXPing</CXCommand>\r<CXIPAddress></CXIPAddress>\r"
              "<CXTime>3786825600</CXTime>\r");
    EXPECT_EQ(CXServer::dictionaryToTaggedText({{"B", "a&b"}, {"A", "x y"}}),
              "<B>a&b</B>\r<A>x y</A>\r");
}

TEST(CXServerCodec, EveryTextComesBackWholeAndTheServerReadsIt) {
    // All 256 byte values, the zero byte included, so a codec that stopped at a C string's end
    // would fail.
    std::string everyByte;
    for (int c = 0; c < 256; ++c)
        everyByte += static_cast<char>(c);
    // 20,000 rows make a little over 500,000 bytes. The largest product, 19999 * 7919 =
    // 158,372,081, still fits an int.
    std::string large;
    for (int i = 0; i < 20000; ++i)
        large += "<CXData>" + std::to_string(i * 7919) + "</CXData>\r";
    const std::vector<std::string> texts = {
        "", "x", "<CXCommand>CXReadData</CXCommand>\r", "Grüße, 東京 ✓", everyByte, large};
    for (const std::string& text : texts) {
        const std::string encoded = CXServer::encryptCXSCommand(text);
        // The encoded text is posted after "Data=", and a form decoder would read "+" as a space.
        EXPECT_EQ(encoded.find_first_of("+/"), std::string::npos);
        EXPECT_EQ(CXServer::decryptCXSCommand(encoded), text);
        // An independent reader and writer of the same form.
        EXPECT_EQ(testsupport::cxDecode(encoded), text);
        // Reading the other writer's output as well catches a mistake that encrypt and decrypt
        // share, which their own round trip would hide.
        EXPECT_EQ(CXServer::decryptCXSCommand(testsupport::cxEncode(text)), text);
    }
}

// The empty text is also what a correctly encoded empty command decodes to, so a caller cannot
// tell a failure from an empty command by the result alone.
TEST(CXServerCodec, WhatDoesNotDecodeGivesTheEmptyText) {
    const std::string good = CXServer::encryptCXSCommand("<CXSStatus>ok</CXSStatus>\r");
    for (const std::string& bad :
         {std::string(""), std::string("not*base64"), good.substr(0, good.size() - 8),
          CXServer::encryptCXSCommand("").substr(0, 4), std::string("AAAAAAAAAAAAAAAAAAAAAA==")})
        EXPECT_EQ(CXServer::decryptCXSCommand(bad), "") << bad;
}

TEST(CXServerCodec, TheKeyIs32BytesAndThePayloadPassword12HexDigits) {
    EXPECT_EQ(CXServer::buildCommandKey().size(), 32u);
    const std::string password = CXServer::payloadPassword();
    EXPECT_EQ(password.size(), 12u);
    EXPECT_EQ(password.find_first_not_of("0123456789abcdef"), std::string::npos);
}

// Each of the four parts is judged by its value, 0 to 255, so "0000255" passes and "1000" does
// not. A colon needs at least one digit after it and nothing but digits, but the port's size is
// not checked here: twenty nines pass.
TEST(CXServerAddress, OnlyDottedAddressesWithAnOptionalPortAreTaken) {
    const std::vector<std::pair<std::string, bool>> table = {
        {"", false},
        {"192.168.1.256", false},
        {"192.168.1", false},
        {"192.168.1.10.5", false},
        {"192.168.1.10:", false},
        {"192.168.1.10:80:81", false},
        {"192.168..10", false},
        {" 192.168.1.10", false},
        {"cx.example.com", false},
        {"192.168.1.10:8a", false},
        {"10.0.0.1000", false},
        {"0.0.0.0", true},
        {"255.255.255.255", true},
        {"010.001.002.003", true},
        {"0000255.1.1.1", true},
        {"192.168.1.10", true},
        {"192.168.1.10:8443", true},
        {"192.168.1.10:99999999999999999999", true},
    };
    for (const auto& [address, valid] : table)
        EXPECT_EQ(CXServer::isValidAddress(address), valid) << "'" << address << "'";
}

// Without a port the request goes to 11400; a given port is kept as typed.
TEST(CXServerAddress, TheRequestGoesToTheCommandPathOnTheGivenOrDefaultPort) {
    EXPECT_EQ(CXServer::requestURL("192.168.1.10"), "https://192.168.1.10:11400/cxs.cmd");
    EXPECT_EQ(CXServer::requestURL("192.168.1.10:8443"), "https://192.168.1.10:8443/cxs.cmd");
}

// Each filter returns true for a key that may be typed. This holds for isForbiddenCharacter too,
// which answers true for "a" and false for "<". An empty key passes all three, and a key of
// several characters is refused if one of them is, as "a<" shows.
TEST(CXServerKeyFilters, EachFieldsSetIsTakenAndNoMore) {
    struct Case {
        std::string key;
        bool address, userName, allowed;
    };
    const std::vector<Case> table = {
        {"", true, true, true},      {"7", true, true, true},    {".", true, true, true},
        {":", true, false, true},    {"a", false, true, true},   {"Z", false, true, true},
        {"@", false, true, true},    {"+", false, true, true},   {"-", false, true, true},
        {"_", false, true, true},    {" ", false, false, true},  {"/", false, false, true},
        {"é", false, false, true},   {"\t", false, false, true}, {"\r", false, false, true},
        {"<", false, false, false},  {">", false, false, false}, {"'", false, false, false},
        {"\"", false, false, false}, {"!", false, false, false}, {"#", false, false, false},
        {"$", false, false, false},  {"%", false, false, false}, {"^", false, false, false},
        {"&", false, false, false},  {"*", false, false, false}, {"\\", false, false, false},
        {"?", false, false, false},  {"1.2", true, true, true},  {"a<", false, false, false},
    };
    for (const Case& c : table) {
        EXPECT_EQ(CXServer::isAddressCharacter(c.key), c.address) << c.key;
        EXPECT_EQ(CXServer::isUserNameCharacter(c.key), c.userName) << c.key;
        EXPECT_EQ(CXServer::isForbiddenCharacter(c.key), c.allowed) << c.key;
    }
}

}  // namespace
