/*
 * Builds drag payloads and plays a whole drop into a control by sending Qt's drag events straight
 * to a widget, with no real drag running. dropOn picks the receiver by position, then sends enter,
 * move and drop in that order, and gives up at the first event that is not accepted. The payload
 * stays the caller's and must outlive the call.
 */
#include "support/drop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>

namespace testsupport {

std::unique_ptr<QMimeData> uriListDrag(const std::string& uris) {
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QStringLiteral("text/uri-list"), QByteArray::fromStdString(uris));
    return mime;
}

std::unique_ptr<QMimeData> textDrag(const std::string& text) {
    auto mime = std::make_unique<QMimeData>();
    mime->setText(QString::fromStdString(text));
    return mime;
}

std::unique_ptr<QMimeData> dragOf(const std::string& mimeType, const std::string& data) {
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QString::fromStdString(mimeType), QByteArray::fromStdString(data));
    return mime;
}

bool dropOn(fw::ui::Control& control, const QMimeData& mime) {
    QWidget* widget = control.widget();
    QWidget* window = widget->window();
    // The expectations record a failure without ending the call, so the steps below still run and
    // the result still reports what the receiver did.
    EXPECT_TRUE(widget->isVisible()) << "a drop needs the control on screen";
    const QPoint at = widget->mapTo(window, widget->rect().center());
    QWidget* target = window->childAt(at);
    EXPECT_TRUE(target == widget || widget->isAncestorOf(target))
        << "another widget covers the control";
    // The climb may pass the control and end at an ancestor, which then receives the drop; null
    // means nothing on the way up takes drops.
    while (target && !target->acceptDrops())
        target = target->parentWidget();
    if (target == nullptr) return false;
    // Qt's drag events carry positions in the receiver's own coordinates, so the window point is
    // converted after the climb has settled the receiver.
    const QPoint local = target->mapFrom(window, at);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(local, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(local, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted()) return false;
    QDropEvent drop(QPointF(local), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

}  // namespace testsupport
