#include "util/error_box.h"

#include "framework/interaction.h"

namespace CommonModule {

void showMessage(const std::string& text) {
    fw::beep();
    fw::messageBox(text);
}

}  // namespace CommonModule

namespace Module1 {
namespace {

// A box that keeps failing would otherwise report itself for ever; past this
// depth the failure passes to the caller.
constexpr int kMaxSelfReports = 2;

void msgboxExceptionAtDepth(const std::string& text, int depth) {
    if (depth >= kMaxSelfReports) {
        CommonModule::showMessage(text);
        return;
    }
    try {
        CommonModule::showMessage(text);
    } catch (...) {
        msgboxExceptionAtDepth("Module1.msgboxException", depth + 1);
    }
}

}  // namespace

void msgboxException(const std::string& text) { msgboxExceptionAtDepth(text, 0); }

}  // namespace Module1
