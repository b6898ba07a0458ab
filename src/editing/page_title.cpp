#include "editing/page_title.h"

#include "framework/event_loop.h"
#include "framework/http_get.h"
#include "framework/text.h"

namespace Editing {

namespace {

// A page's title can be as large as the page; the loops yield once per this
// many bytes rather than per character.
constexpr size_t kBytesPerYield = 4096;

}  // namespace

// Each step is one pass over the bytes. A character below code 32 is always
// a single byte, and no byte of a longer UTF-8 character is below 128, so
// dropping those bytes drops exactly those characters.
std::string cleanText(const std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) >= 32) kept += text[i];
        if (i % kBytesPerYield == kBytesPerYield - 1) fw::yieldToEventLoop();
    }
    // The entity has no letters and no character folds into one of its
    // characters, so the exact search finds what the case-blind one would.
    kept = fw::replaceAllExact(kept, "&#8217;", "'");
    kept = fw::replaceAllExact(kept, "_", "-");
    std::string cleaned;
    cleaned.reserve(kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i] != ' ' || cleaned.empty() || cleaned.back() != ' ') cleaned += kept[i];
        if (i % kBytesPerYield == kBytesPerYield - 1) fw::yieldToEventLoop();
    }
    return cleaned;
}

std::string titleOfPage(const std::string& page) {
    constexpr size_t npos = std::string_view::npos;
    size_t openBytes = 0;
    const size_t a = fw::findCI(page, "<title>", 0, &openBytes);
    const size_t b = fw::findCI(page, "</title>");
    // A closing tag before the opening one's end gives no title.
    if (a == npos || b == npos || b < a + openBytes) return {};
    return cleanText(fw::trim(std::string_view(page).substr(a + openBytes, b - a - openBytes)));
}

std::string fetchPageTitle(const std::string& text) {
    const int64_t p = fw::inStr(1, text, "://");
    if (p + 3 < 7) return {};
    // The scheme is chosen by the first five characters, letter case aside;
    // the address after "://" is sent as it stands.
    const std::string address = fw::mid(text, p + 3);
    const std::string scheme = fw::startsWithCI(text, "https") ? "https://" : "http://";
    return titleOfPage(fw::httpGetBody(scheme + address));
}

}  // namespace Editing
