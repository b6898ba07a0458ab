// The news file: the six operations that read, verify, store and build it.
#include <exception>

#include "util/shell_state.h"
#include "crypto/cipher_runs.h"
#include "crypto/compression_framing.h"
#include "crypto/key_builders.h"
#include "crypto/salted_digest.h"
#include "framework/clock.h"
#include "framework/folder_item.h"
#include "framework/text.h"
#include "misc/news_dialog.h"
#include "platform/crypto_engine.h"
#include "util/guard.h"
#include "util/logs.h"
#include "util/text_utils.h"

namespace {

// The readers match a key only at the very start of the text, so convertEntNews has to write
// digest, news and stamp in the order in which processNewsFile takes them off.
constexpr const char* kDigestKey = "xMD5Codex";
constexpr const char* kNewsKey = "xNewsTextx";
constexpr const char* kStampKey = "xTimeDateStampx";

// Two layers, so decryption takes them off in reverse: encrypting runs keyNews(1), then
// keyNews(2); decrypting runs keyNews(2), then keyNews(1). The swap sits in the choice of keys,
// which is why both branches run first before second.
std::string underBothNewsKeys(const std::string& data, bool encrypt) {
    platform::BlowfishECB first(CommonModule::keyNews(encrypt ? 1 : 2));
    platform::BlowfishECB second(CommonModule::keyNews(encrypt ? 2 : 1));
    if (encrypt) return CommonModule::encryptRun(second, CommonModule::encryptRun(first, data));
    return CommonModule::decryptRun(second, CommonModule::decryptRun(first, data));
}

}  // namespace

// With key "xMD5Codex" (9 characters) and text "xMD5Codex abc" + CR, start is 10 and cr is 13: the
// value is "abc" and 14 characters are cut. The character at 9 is skipped, whatever it is.
std::string NewsDialog::getFieldFromString(const std::string& key, std::string& text) {
    return Guarded("NewsDialog.getFieldFromString", [&]() -> std::string {
        if (!fw::startsWithCI(text, key)) return "";
        const size_t cr = text.find(fw::CR);
        if (cr == std::string::npos) return "";
        const size_t start = key.size() + 1;
        // A field with nothing between key and CR yields "" but is still cut off, so "" alone does
        // not tell an empty field from an absent one.
        std::string value = start < cr ? text.substr(start, cr - start) : std::string();
        text.erase(0, cr + 1);
        return value;
    });
}

std::string NewsDialog::getFieldWithTermFromString(const std::string& key, std::string& text) {
    return Guarded("NewsDialog.getFieldWithTermFromString", [&]() -> std::string {
        const std::string marker = key + "Endx" + fw::CR;
        if (!fw::startsWithCI(text, key)) return "";
        // The marker, not the first CR, ends the value, so a news text may run over several lines.
        const size_t at = fw::findCI(text, marker);
        if (at == std::string::npos) return "";
        const size_t start = key.size() + 1;
        std::string value = start < at ? text.substr(start, at - start) : std::string();
        text.erase(0, at + marker.size());
        return value;
    });
}

std::string NewsDialog::loadNewsFile() {
    return Guarded("NewsDialog.loadNewsFile", [&]() -> std::string {
        try {
            // Never more than a reply may bring, and only a regular file: a
            // FIFO in its place must not hang the start.
            return fw::readRegularFile(App::newsFile, kMaxNewsBytes).value_or("");
        } catch (const fw::FileError& e) {
            Module1::writeMonitorLine(std::string("Skipped: ") + e.what());
            return "";
        }
    });
}

void NewsDialog::processNewsFile(const std::string& text, bool received) {
    Guarded("NewsDialog.processNewsFile", [&] {
        const std::string base64 = Module1::removeLeadingCRLF(text);
        const std::string layers = platform::Base64Decode(base64);
        const std::string frame = CommonModule::withoutTail(underBothNewsKeys(layers, false),
                                                            CommonModule::kBlowfishPadding);
        std::string plain = CommonModule::decompressText(frame);
        // Reading the digest also cuts it off plain, which leaves exactly the part that
        // convertEntNews hashed. Hashed before this line, plain would still contain the digest and
        // fail the comparison.
        const std::string digest = getFieldFromString(kDigestKey, plain);
        if (digest.empty() || !fw::equalsCI(digest, CommonModule::saltedMD5Hex(plain))) return;
        // Stored before the comparison with NewsField, so a verified reply is kept even when it
        // brings no new text.
        if (received) saveNewsFile(text);
        const std::string newsText = getFieldWithTermFromString(kNewsKey, plain);
        getFieldFromString(kStampKey, plain);
        NewsDialog& news = NewsDialog_ImplicitInstance();
        // News already in the field, apart from case, ends here, so a reply that repeats it does
        // not bring up the window.
        if (newsText.empty() || fw::equalsCI(newsText, news.NewsField.Text())) return;
        news.NewsField.setText(newsText);
        if (received) news.showNews();
    });
}

void NewsDialog::saveNewsFile(const std::string& text) {
    Guarded("NewsDialog.saveNewsFile", [&] {
        if (!App::newsFile.isSet()) return;
        try {
            // Replaced whole in one step, so a failed write leaves the old
            // news in place; readable by the owner only.
            fw::writeFileAtomically(App::newsFile, text);
        } catch (const fw::FileError&) {
            // Not stored: the news is fetched again next time.
        }
    });
}

std::string NewsDialog::convertEntNews(const std::string& newsText) {
    // A news text of "Hi" gives "xNewsTextx HixNewsTextxEndx" + CR, followed by the stamp line.
    const std::string body = std::string(kNewsKey) + " " + newsText + kNewsKey + "Endx" + fw::CR +
                             kStampKey + " " + fw::formatHash(fw::totalSeconds()) + fw::CR;
    const std::string plain =
        std::string(kDigestKey) + " " + CommonModule::saltedMD5Hex(body) + fw::CR + body;
    // Framed first, padded last: processNewsFile strips the tail with the same constant before it
    // unpacks the frame, so both sides must change together.
    const std::string frame = CommonModule::withCRPadding(CommonModule::frameForEncryption(plain),
                                                          CommonModule::kBlowfishPadding);
    return platform::Base64Encode(underBothNewsKeys(frame, true));
}
