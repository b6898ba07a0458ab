// Drag items at the widget boundary: which drags the text-drop targets take
// (plain text and links) and the drag item a drop hands to its handler.
#pragma once

#include <QMimeData>

#include "framework/ui/drag_item.h"

namespace fw::ui {

// A drag of text/plain or text/uri-list.
bool isTextDrag(const QMimeData* mime);
// The drag item of such a drag: its text, or its addresses one per line
// when it carries only a uri-list.
DragItem dragItemOf(const QMimeData& mime);

}  // namespace fw::ui
