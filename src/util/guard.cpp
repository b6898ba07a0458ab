#include "util/guard.h"

#include <string>

#include "util/error_box.h"

namespace Util {

void reportCurrentException(const char* label, ReportChannel channel) {
    std::string text = label;
    try {
        throw;
    } catch (const UserFacingError& e) {
        text += "\r\r";
        text += e.what();
    } catch (...) {
        // The label alone: the kind and message of other exceptions mean
        // nothing to the user.
    }
    if (channel == ReportChannel::MsgboxException) {
        Module1::msgboxException(text);
    } else {
        CommonModule::showMessage(text);
    }
}

}  // namespace Util
