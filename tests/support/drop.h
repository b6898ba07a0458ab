// Drops as the window system delivers them: onto whatever widget lies under
// the point (the first one up from there that takes drops), a drag enter
// and, when it is accepted, the drop.
#pragma once

#include <QMimeData>
#include <memory>
#include <string>

#include "framework/ui/control.h"
#include "framework/ui/window.h"

namespace testsupport {

// The drag of a link from a browser: text/uri-list, without plain text.
std::unique_ptr<QMimeData> uriListDrag(const std::string& uris);
std::unique_ptr<QMimeData> textDrag(const std::string& text);
// A drag of one other kind ("image/png" ...).
std::unique_ptr<QMimeData> dragOf(const std::string& mimeType, const std::string& data);

// Drops at the middle of the control, which must be visible there (not
// covered); true when the drop was accepted.
bool dropOn(fw::ui::Control& control, const QMimeData& mime);

}  // namespace testsupport
