/*
 * Starts a system drag that carries text, unless a replacement is installed.
 */
#include "framework/text_drag.h"

#include <QDrag>
#include <QMimeData>

#include "framework/ui/window.h"

namespace fw {

namespace {

class SystemTextDrag final : public TextDrag {
public:
    void drag(fw::ui::Window& window, const DragRect& /*rect*/, const std::string& text) override {
        auto* drag = new QDrag(&window);
        auto* data = new QMimeData;
        data->setText(QString::fromStdString(text));
        drag->setMimeData(data);
        // Returns once the drag has ended. Qt deletes the QDrag itself, and the mime data belongs
        // to it.
        drag->exec(Qt::CopyAction);
    }
};

TextDrag* installed = nullptr;

}  // namespace

TextDrag& textDrag() {
    static SystemTextDrag system;
    return installed ? *installed : system;
}

TextDrag* setTextDrag(TextDrag* replacement) {
    // Null when the built-in drag was in use; passing that null back restores it.
    TextDrag* previous = installed;
    installed = replacement;
    return previous;
}

}  // namespace fw
