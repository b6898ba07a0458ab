/*
 * Builds the address of the news request from the compile-time scheme, host and port, unless
 * setNewsService has stored a replacement base.
 */
#include "misc/news_service.h"

#ifndef CX_NEWS_SCHEME
#define CX_NEWS_SCHEME "https"
#endif
#ifndef CX_NEWS_HOST
#define CX_NEWS_HOST "news.custodex.example"
#endif
#ifndef CX_NEWS_PORT
#define CX_NEWS_PORT 443
#endif

namespace News {
namespace {

std::string replacedBase;
std::string replacedAuthorities;

std::string builtInBase() {
    return std::string(CX_NEWS_SCHEME) + "://" + CX_NEWS_HOST + ":" + std::to_string(CX_NEWS_PORT);
}

}  // namespace

std::string newsRequestUrl() {
    return (replacedBase.empty() ? builtInBase() : replacedBase) + "/cxlitenews.php";
}

const std::string& newsServiceAuthorities() {
    return replacedAuthorities;
}

void setNewsService(const std::string& baseUrl, const std::string& authoritiesPem) {
    replacedBase = baseUrl;
    // An empty base clears the authorities too, so those given for a replacement do not outlive
    // it.
    replacedAuthorities = baseUrl.empty() ? std::string() : authoritiesPem;
}

}  // namespace News
