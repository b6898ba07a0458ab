#include "framework/ui/window_backdrop.h"

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "framework/ui/picture_qt.h"
#include "framework/ui/window.h"

namespace fw::ui {
namespace {

constexpr const char kHolderName[] = "cx_window_backdrop";

// Keeps the picture with the window, so that it goes when the window goes,
// and paints it under the content area's children. Painting it rather than
// giving it to the palette keeps the children's own backgrounds as they were.
class BackdropHolder final : public QObject {
public:
    explicit BackdropHolder(QWidget* content) : QObject(content) {
        setObjectName(kHolderName);
        content->installEventFilter(this);
    }
    Picture picture;
    QPixmap tile;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !tile.isNull()) {
            auto* widget = static_cast<QWidget*>(watched);
            QPainter painter(widget);
            painter.drawTiledPixmap(static_cast<QPaintEvent*>(event)->rect(), tile,
                                    static_cast<QPaintEvent*>(event)->rect().topLeft());
        }
        return QObject::eventFilter(watched, event);
    }
};

BackdropHolder* holderOf(Window& window, bool make) {
    QWidget* content = window.containerWidget();
    auto* holder = content->findChild<BackdropHolder*>(kHolderName, Qt::FindDirectChildrenOnly);
    if (!holder && make) holder = new BackdropHolder(content);
    return holder;
}

}  // namespace

void setWindowBackdrop(Window& window, const Picture& picture) {
    BackdropHolder* holder = holderOf(window, !picture.isNull());
    if (!holder) return;
    holder->picture = picture;
    holder->tile = picture.isNull() ? QPixmap() : QPixmap::fromImage(drawableImage(picture));
    window.containerWidget()->update();
}

Picture windowBackdrop(Window& window) {
    BackdropHolder* holder = holderOf(window, false);
    return holder ? holder->picture : Picture();
}

}  // namespace fw::ui
