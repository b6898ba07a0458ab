/*
 * Checks and takes apart the text of a CX Server address, builds the request URL from it and
 * decides which characters the entry fields accept. It works on its arguments alone and keeps no
 * state. addressHost, addressPort and requestURL do not check what they are given, so
 * isValidAddress has to pass the address first, as sendCommand arranges.
 */
#include "cxserver/cx_server_address.h"

#include <string_view>

#include "framework/text.h"

namespace CXServer {

namespace {

constexpr std::string_view kAddressCharacters = "1234567890.:";
constexpr std::string_view kUserNameCharacters =
    "1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ@._-+";
constexpr std::string_view kForbiddenCharacters = "<>'\"!#$%^&*\\?";
constexpr const char* kDefaultPort = "11400";

bool allIn(const std::string& text, std::string_view set) {
    for (char c : text)
        if (set.find(c) == std::string_view::npos) return false;
    return true;
}

// allIn is true for the empty text, so emptiness is tested separately; this is what refuses a
// blank field or a colon with no port behind it.
bool digitsOnly(const std::string& text) {
    return !text.empty() && allIn(text, "0123456789");
}

}  // namespace

bool isAddressCharacter(const std::string& key) {
    return allIn(key, kAddressCharacters);
}

bool isUserNameCharacter(const std::string& key) {
    return allIn(key, kUserNameCharacters);
}

bool isForbiddenCharacter(const std::string& key) {
    return key.find_first_of(kForbiddenCharacters) == std::string::npos;
}

bool isValidAddress(const std::string& address) {
    if (!allIn(address, kAddressCharacters)) return false;
    // The dots of the whole text are counted, port included, so a port with a dot in it makes five
    // fields and fails here.
    const std::vector<std::string> dotted = fw::splitFields(address, ".");
    if (dotted.size() != 4) return false;
    const std::vector<std::string> colon = fw::splitFields(address, ":");
    if (colon.size() > 2) return false;
    if (colon.size() == 2 && !digitsOnly(colon[1])) return false;
    const std::vector<std::string> parts = fw::splitFields(colon[0], ".");
    if (parts.size() != 4) return false;
    for (const std::string& part : parts) {
        // Leading zeros are allowed, so the value is read past them.
        if (!digitsOnly(part)) return false;
        // npos means that the field is all zeros, which is valid. Otherwise at most three digits
        // may remain, which also keeps std::stoi from throwing on a long number: "007" is read as
        // 7, "0256" as 256 and refused.
        const size_t firstNonZero = part.find_first_not_of('0');
        if (firstNonZero != std::string::npos && part.size() - firstNonZero > 3) return false;
        if (firstNonZero != std::string::npos && std::stoi(part.substr(firstNonZero)) > 255)
            return false;
    }
    return true;
}

std::string addressHost(const std::string& address) {
    const size_t colon = address.find(':');
    return colon == std::string::npos ? address : address.substr(0, colon);
}

std::string addressPort(const std::string& address) {
    const size_t colon = address.find(':');
    return colon == std::string::npos ? kDefaultPort : address.substr(colon + 1);
}

std::string requestURL(const std::string& address) {
    return "https://" + addressHost(address) + ":" + addressPort(address) + "/cxs.cmd";
}

}  // namespace CXServer
