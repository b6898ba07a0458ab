// The stored news, as far as the start-up needs it before the news window
// exists: the text of "News.txt", handed on without showing anything.
#pragma once

#include <string>

namespace News {

// The whole text of App::newsFile when it exists, otherwise the empty text.
std::string loadNewsFile();
// Takes a stored news text in; the news window shows it only when show is
// set (nothing is shown until that window is built). The flag changes
// nothing.
void processNewsFile(const std::string& text, bool flag, bool show);
// The news text taken in last.
extern std::string storedNewsText;

}  // namespace News
