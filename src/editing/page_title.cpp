#include "editing/page_title.h"

#include "framework/event_loop.h"
#include "framework/http_get.h"
#include "framework/text.h"

namespace Editing {

std::string cleanText(const std::string& text) {
    std::string kept;
    for (int64_t i = 1; i <= fw::len(text); ++i) {
        const std::string c = fw::mid(text, i, 1);
        if (fw::asc(c) >= 32) kept += c;
        fw::yieldToEventLoop();
    }
    kept = fw::replaceAll(kept, "&#8217;", "'");
    kept = fw::replaceAll(kept, "_", "-");
    while (fw::inStrExact(1, kept, "  ") > 0) {
        kept = fw::replaceAllExact(kept, "  ", " ");
        fw::yieldToEventLoop();
    }
    return kept;
}

std::string titleOfPage(const std::string& page) {
    const int64_t a = fw::inStr(1, page, "<title>");
    const int64_t b = fw::inStr(1, page, "</title>");
    // A closing tag before the opening one's end gives no title.
    if (a < 1 || b < 1 || b - a - 7 < 0) return {};
    return cleanText(fw::trim(fw::mid(page, a + 7, b - a - 7)));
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
