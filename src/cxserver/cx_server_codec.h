// The CX Server request and reply encoding: a tagged text (each field
// "<Key>" + value + "</Key>" + CR, in the order given), compressed in the
// 3-byte length frame, followed by 31 CR, enciphered with AES-256-CBC under
// the command key (zero IV, PKCS#7 fill), in Base64 with every "+" made "-"
// and every "/" made ".". A reply carries the same form.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace CXServer {

// The fields of a request, in the order they are written.
using RequestFields = std::vector<std::pair<std::string, std::string>>;

// Values are written as they are; the empty table gives the empty text.
std::string dictionaryToTaggedText(const RequestFields& fields);

// The encoded form of a tagged text. A text the frame cannot hold throws.
std::string encryptCXSCommand(const std::string& text);
// The tagged text of an encoded form; the empty text when it does not decode.
// Guarded: "CommonModule.decryptCXSCommand".
std::string decryptCXSCommand(const std::string& text);

// A reply's field: the text between the first "<" + tag + ">" and the first
// "</" + tag + ">" after it, as CommonModule::getTagValue reads it. The tag
// as written is looked for first, which keeps a reply of the whole data set
// from being case-folded for every field.
std::string replyField(const std::string& text, const std::string& tag);

// The 32-byte key this client shares with its CX Server, assembled from the
// build's character codes at each call.
std::string buildCommandKey();
// The distribution password of the data a CXWriteData carries and a
// CXReadData reply brings.
std::string payloadPassword();

}  // namespace CXServer
