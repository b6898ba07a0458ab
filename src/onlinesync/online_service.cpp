/*
 * Joins a script name to the base address of the online service, which comes from build settings
 * unless setOnlineService has stored a replacement.
 */
#include "onlinesync/online_service.h"

#ifndef CX_ONLINE_SCHEME
#define CX_ONLINE_SCHEME "https"
#endif
#ifndef CX_ONLINE_HOST
#define CX_ONLINE_HOST "sync.custodex.example"
#endif
#ifndef CX_ONLINE_PORT
#define CX_ONLINE_PORT 443
#endif

namespace OnlineSync {
namespace {

std::string replacedBase;
std::string replacedAuthorities;

std::string builtInBase() {
    return std::string(CX_ONLINE_SCHEME) + "://" + CX_ONLINE_HOST + ":" +
           std::to_string(CX_ONLINE_PORT);
}

}  // namespace

// The slash is added here, so script comes without a leading one and a replacement base without a
// trailing one.
std::string onlineServiceScriptUrl(const std::string& script) {
    return (replacedBase.empty() ? builtInBase() : replacedBase) + "/" + script;
}

const std::string& onlineServiceAuthorities() {
    return replacedAuthorities;
}

void setOnlineService(const std::string& baseUrl, const std::string& authoritiesPem) {
    replacedBase = baseUrl;
    // The authorities go with their base: an empty baseUrl clears them, even when some are passed
    // along.
    replacedAuthorities = baseUrl.empty() ? std::string() : authoritiesPem;
}

}  // namespace OnlineSync
