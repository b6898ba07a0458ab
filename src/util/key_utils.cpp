/*
 * Compares the whole key text with four strings held in App, through pointers so that none is
 * copied, stopping at the first match.
 */
#include "util/key_utils.h"

#include "util/shell_state.h"
#include "util/guard.h"

namespace Module1 {

bool itsAControlKey(const std::string& key) {
    return GuardedWithMsgbox("Module1.itsAControlKey", [&] {
        for (const std::string* control :
             {&App::backspaceChar, &App::deleteChar, &App::leftArrowChar, &App::rightArrowChar}) {
            if (key == *control) return true;
        }
        return false;
    });
}

}  // namespace Module1
