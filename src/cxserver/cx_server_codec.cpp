#include "cxserver/cx_server_codec.h"

#include "builtin_values.h"
#include "crypto/cipher_runs.h"
#include "crypto/compression_framing.h"
#include "framework/text.h"
#include "platform/crypto_engine.h"
#include "util/guard.h"

namespace CXServer {

namespace {

constexpr size_t kCommandPadding = 31;

}  // namespace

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

std::string payloadPassword() { return BuiltinValues::CXServerPayloadPassword; }

std::string encryptCXSCommand(const std::string& text) {
    const std::string key = buildCommandKey();
    const std::string padded =
        CommonModule::withCRPadding(CommonModule::frameForEncryption(text), kCommandPadding);
    platform::AES_CBC cipher(key);
    const std::string encoded =
        platform::Base64Encode(CommonModule::encryptRun(cipher, padded));
    return fw::replaceAllExact(fw::replaceAllExact(encoded, "+", "-"), "/", ".");
}

std::string decryptCXSCommand(const std::string& text) {
    return Guarded("CommonModule.decryptCXSCommand", [&]() -> std::string {
        const std::string base64 =
            fw::replaceAllExact(fw::replaceAllExact(text, "-", "+"), ".", "/");
        const std::string cipherText = platform::Base64Decode(base64);
        if (cipherText.empty()) return "";
        platform::AES_CBC cipher(buildCommandKey());
        const std::string plain = CommonModule::decryptRun(cipher, cipherText);
        if (plain.size() <= kCommandPadding) return "";
        return CommonModule::decompressText(CommonModule::withoutTailView(plain, kCommandPadding));
    });
}

}  // namespace CXServer
