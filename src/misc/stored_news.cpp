#include "misc/stored_news.h"

#include "app/shell_state.h"

namespace News {

std::string storedNewsText;

std::string loadNewsFile() {
    if (!App::newsFile.isSet() || !App::newsFile.exists()) return "";
    try {
        return fw::readFile(App::newsFile);
    } catch (const fw::FileError&) {
        // An unreadable news file is as good as none.
        return "";
    }
}

void processNewsFile(const std::string& text, bool /*flag*/, bool /*show*/) {
    storedNewsText = text;
}

}  // namespace News
