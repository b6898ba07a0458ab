#include "editing/page_title.h"

#include "framework/http_get.h"
#include "framework/text.h"
#include "util/import_texts.h"

namespace Editing {

std::string titleOfPage(const std::string& page) {
    constexpr size_t npos = std::string_view::npos;
    size_t openBytes = 0;
    const size_t a = fw::findCI(page, "<title>", 0, &openBytes);
    const size_t b = fw::findCI(page, "</title>");
    // A closing tag before the opening one's end gives no title.
    if (a == npos || b == npos || b < a + openBytes) return {};
    return Module1::cleanText(
        fw::trim(std::string_view(page).substr(a + openBytes, b - a - openBytes)));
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
