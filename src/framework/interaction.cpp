#include "framework/interaction.h"

#include <cstdio>

namespace fw {
namespace {

// Until the programs install their dialogs, a message is a line on standard
// error, so nothing stops and nothing is lost.
class StandardErrorInteraction final : public Interaction {
public:
    void beep() override {}
    void messageBox(const std::string& text) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
    }
};

StandardErrorInteraction standardError;
Interaction* installed = nullptr;

}  // namespace

Interaction& interaction() {
    return installed ? *installed : standardError;
}

Interaction* setInteraction(Interaction* replacement) {
    Interaction* previous = &interaction();
    installed = replacement;
    return previous;
}

void beep() {
    interaction().beep();
}
void messageBox(const std::string& text) {
    interaction().messageBox(text);
}

}  // namespace fw
