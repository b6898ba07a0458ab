/*
 * Plays mouse and drag events into the viewport of a list box's tree view, the widget where an
 * item view receives them. A helper aimed at a row first turns it into a viewport point with
 * rowMiddle and sends nothing when that fails. The drag helpers share enterAndMove, and dropAt
 * adds the drop when the move was accepted. Events are sent synchronously, so their effects can be
 * checked as soon as a helper returns.
 */
#include "support/list_drags.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMouseEvent>
#include <QTreeView>
#include <optional>

#include "framework/ui/list_box.h"
#include "support/press.h"

namespace testsupport {
namespace {

// Failures are reported at where, the caller's own line, instead of a line in this helper. The
// result is empty when the row does not exist or its middle cannot be reached.
std::optional<QPoint> rowMiddle(fw::ui::ListBox& list, int row, const std::string& what,
                                const std::source_location& where) {
    QTreeView* view = list.view();
    if (row < 0 || row >= list.ListCount()) {
        ADD_FAILURE_AT(where.file_name(), where.line()) << what << ": there is no such row";
        return std::nullopt;
    }
    const QModelIndex index = view->model()->index(row, 0);
    // Scrolling comes first because visualRect gives the row's place at the current scroll
    // position.
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    if (!reachable(view->viewport(), at, what, where)) return std::nullopt;
    return at;
}

void sendMove(QWidget* viewport, QPoint at) {
    // No button causes a move, but the left one is listed as held; without that the view would see
    // plain hovering and no drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(viewport->mapToGlobal(at)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

const Qt::DropActions kActions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

// The move's acceptance decides the result; the answer to the enter is not looked at. No leave is
// sent, so the drag stays over the list until dragLeave or a drop ends it.
bool enterAndMove(QWidget* viewport, QPoint at, const QMimeData& mime) {
    QDragEnterEvent enter(at, kActions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, kActions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    return move.isAccepted();
}

bool dropAt(QWidget* viewport, QPoint at, const QMimeData& mime) {
    if (!enterAndMove(viewport, at, mime)) return false;
    QDropEvent drop(QPointF(at), kActions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}

}  // namespace

// True means that the gesture was sent, not that a drag began; a test learns that from what
// RecordingTextDrag noted.
bool dragRowsOut(fw::ui::ListBox& list, int row, std::source_location where) {
    const std::string what = "drag row " + std::to_string(row) + " of " + describe(list);
    const std::optional<QPoint> at = rowMiddle(list, row, what, where);
    if (!at) return false;
    QWidget* viewport = list.view()->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(*at), QPointF(viewport->mapToGlobal(*at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    // With a drag distance of 10, step is 15 and the moves end 15 and 45 pixels right of the
    // press. Both lie past the distance, so a list that merely prepares at the first move can
    // start its drag at the second. The height stays the same, so the pointer never strays to
    // another row.
    const int step = QApplication::startDragDistance() + 5;
    sendMove(viewport, *at + QPoint(step, 0));
    sendMove(viewport, *at + QPoint(3 * step, 0));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(*at + QPoint(3 * step, 0)),
                        QPointF(viewport->mapToGlobal(*at + QPoint(3 * step, 0))), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    return true;
}

bool dragOverRow(fw::ui::ListBox& list, int row, const QMimeData& mime,
                 std::source_location where) {
    const std::string what = "drag over row " + std::to_string(row) + " of " + describe(list);
    const std::optional<QPoint> at = rowMiddle(list, row, what, where);
    return at && enterAndMove(list.view()->viewport(), *at, mime);
}

// Needs no row and makes no check that the list can be reached.
void dragLeave(fw::ui::ListBox& list) {
    QDragLeaveEvent leave;
    QApplication::sendEvent(list.view()->viewport(), &leave);
}

bool dropOnRow(fw::ui::ListBox& list, int row, const QMimeData& mime, std::source_location where) {
    const std::string what = "drop on row " + std::to_string(row) + " of " + describe(list);
    const std::optional<QPoint> at = rowMiddle(list, row, what, where);
    return at && dropAt(list.view()->viewport(), *at, mime);
}

bool dropBelowRows(fw::ui::ListBox& list, const QMimeData& mime, std::source_location where) {
    const std::string what = "drop below the rows of " + describe(list);
    QTreeView* view = list.view();
    // Stays 0 for an empty list, so the drop then lands 4 pixels below the top.
    int bottom = 0;
    // QRect's bottom is the last pixel inside, hence the 1 added: a last row ending at 59 gives 60
    // and a drop at 64.
    if (list.ListCount() > 0)
        bottom = view->visualRect(view->model()->index(list.ListCount() - 1, 0)).bottom() + 1;
    const QPoint at(view->viewport()->width() / 2, bottom + 4);
    // Nothing is scrolled here, so there must be free space under the last row; a drop at 64 needs
    // a viewport at least 65 high.
    if (at.y() >= view->viewport()->height()) {
        ADD_FAILURE_AT(where.file_name(), where.line()) << what << ": the rows fill the list";
        return false;
    }
    if (!reachable(view->viewport(), at, what, where)) return false;
    return dropAt(view->viewport(), at, mime);
}

}  // namespace testsupport
