// The loaded custom styles and their look-up.
#include "framework/text.h"
#include "styles/button_styles.h"

namespace Styles {

std::vector<ButtonStyleDict> buttonStyleDicts;
bool skipButtonStyleChange = false;

const std::vector<std::string>& requiredButtonFiles() {
    // Built on the first call; later calls return a reference to the same list.
    static const std::vector<std::string> names{
        "addservice31x31.png",       "editservice31x31.png",   "export16x16.png",
        "generatepassword25x25.png", "goweb25x25.png",         "help25x25.png",
        "import16x16.png",           "key31x31.png",           "lock25x25.png",
        "maximize25x25.png",         "minimize25x25.png",      "organizeservices31x31.png",
        "password25x25.png",         "removeservice31x31.png", "target26x27.png",
        "textclip25x25.png",         "unmask25x25.png",        "user25x25.png",
    };
    return names;
}

}  // namespace Styles

namespace Module1 {

const Styles::ButtonStyleDict* findButtonStyle(const std::string& name) {
    // Names and pictures sit in two parallel vectors. Both sizes bound the index, so a name with
    // no dictionary at its position is not matched.
    for (size_t i = 0; i < Styles::buttonStyleNames.size() && i < Styles::buttonStyleDicts.size();
         ++i) {
        // The pointer leads into the vector's own storage: appending another style can move the
        // elements and leave it dangling.
        if (fw::equalsCI(Styles::buttonStyleNames[i], name)) return &Styles::buttonStyleDicts[i];
    }
    return nullptr;
}

}  // namespace Module1
