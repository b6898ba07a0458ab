/*
 * Converts between request fields and the text that travels to and from a CX Server. On the way
 * out dictionaryToTaggedText feeds encryptCXSCommand; on the way back decryptCXSCommand yields a
 * tagged text from which replyField picks single values. Both directions share the key, the
 * padding count and the swapped Base64 characters, so a change to one of these has to be made for
 * both, and on the server too.
 */
#include "cxserver/cx_server_codec.h"

#include "builtin_values.h"
#include "crypto/cipher_runs.h"
#include "crypto/compression_framing.h"
#include "platform/crypto_engine.h"
#include "store/cxserver_settings.h"
#include "util/guard.h"

namespace CXServer {

namespace {

constexpr size_t kCommandPadding = 31;

// Base64's "+" and "/" travel as "-" and "."; the swap is its own inverse.
std::string swappedAlphabet(std::string text, char plus, char slash) {
    // The arguments name the characters to replace and so set the direction: '+' and '/' turn
    // "a+b/" into "a-b.", while '-' and '.' turn it back.
    for (char& c : text) {
        if (c == plus)
            c = plus == '+' ? '-' : '+';
        else if (c == slash)
            c = slash == '/' ? '.' : '/';
    }
    return text;
}

}  // namespace

std::string replyField(const std::string& text, const std::string& tag) {
    const std::string open = "<" + tag + ">";
    const size_t openAt = text.find(open);
    if (openAt == std::string::npos) return CommonModule::getTagValue(text, tag);
    const size_t valueAt = openAt + open.size();
    // The search starts behind the opening tag, so an earlier closing tag is not taken. In
    // "<Key>ab</Key>" valueAt is 5 and closeAt 7, which gives two characters.
    const size_t closeAt = text.find("</" + tag + ">", valueAt);
    if (closeAt == std::string::npos) return CommonModule::getTagValue(text, tag);
    return text.substr(valueAt, closeAt - valueAt);
}

std::string dictionaryToTaggedText(const RequestFields& fields) {
    std::string text;
    for (const auto& [key, value] : fields)
        text += "<" + key + ">" + value + "</" + key + ">\r";
    return text;
}

std::string buildCommandKey() {
    std::string key;
    for (unsigned char code : BuiltinValues::CXServerCommandKey)
        key += static_cast<char>(code);
    return key;
}

std::string payloadPassword() {
    return BuiltinValues::CXServerPayloadPassword;
}

std::string encryptCXSCommand(const std::string& text) {
    const std::string key = buildCommandKey();
    const std::string padded =
        CommonModule::withCRPadding(CommonModule::frameForEncryption(text), kCommandPadding);
    platform::AES_CBC cipher(key);
    return swappedAlphabet(platform::Base64Encode(CommonModule::encryptRun(cipher, padded)), '+',
                           '/');
}

std::string decryptCXSCommand(const std::string& text) {
    return Guarded("CommonModule.decryptCXSCommand", [&]() -> std::string {
        const std::string cipherText = platform::Base64Decode(swappedAlphabet(text, '-', '.'));
        if (cipherText.empty()) return "";
        platform::AES_CBC cipher(buildCommandKey());
        const std::string plain = CommonModule::decryptRun(cipher, cipherText);
        // The padding alone takes 31 bytes, so a shorter or equal text holds no frame; 32 bytes is
        // the least that goes on to be unpadded.
        if (plain.size() <= kCommandPadding) return "";
        return CommonModule::decompressText(CommonModule::withoutTailView(plain, kCommandPadding));
    });
}

}  // namespace CXServer
