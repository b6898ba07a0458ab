// The page title proposed as the name of a dropped web address.
#pragma once

#include <string>

namespace Editing {

// The text between the first "<title>" and the first "</title>" of page
// (letter case aside), trimmed and cleaned (Module1::cleanText); empty
// without both tags.
std::string titleOfPage(const std::string& page);

// Fetches address (the dropped text with its scheme) over HTTPS when it
// begins with "https", else over HTTP, and answers its title; empty when the
// text holds no "://" from its fourth character on, or the fetch fails.
std::string fetchPageTitle(const std::string& address);

}  // namespace Editing
