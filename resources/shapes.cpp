/*
 * Wraps Qt's path calls into one-line builders that symbols are put together from. Most return an
 * area ready to be filled; line() returns a bare line, which has to go through stroked() to gain a
 * width.
 */
#include "shapes.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <QtMath>

namespace pictures {

QPainterPath box(double x, double y, double w, double h) {
    QPainterPath path;
    path.addRect(x, y, w, h);
    return path;
}

QPainterPath roundedBox(double x, double y, double w, double h, double radius) {
    QPainterPath path;
    path.addRoundedRect(x, y, w, h, radius, radius);
    return path;
}

QPainterPath disk(double cx, double cy, double radius) {
    return oval(cx, cy, radius, radius);
}

QPainterPath oval(double cx, double cy, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

QPainterPath ring(double cx, double cy, double radius, double width) {
    // The width is taken inwards: radius 19 and width 10 leave a hole of radius 9.
    return disk(cx, cy, radius).subtracted(disk(cx, cy, radius - width));
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath stroked(const QPainterPath& path, double width, bool roundEnds) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(roundEnds ? Qt::RoundCap : Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // Simplifying removes the crossings that strokes make where lines meet.
    return stroker.createStroke(path).simplified();
}

QPainterPath line(QPointF from, QPointF to) {
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

QPainterPath arrow(QPointF from, QPointF to, double shaftWidth, double headWidth,
                   double headLength) {
    const QPointF along = to - from;
    const double length = qSqrt(along.x() * along.x() + along.y() * along.y());
    const QPointF unit = along / length;
    const QPointF normal(-unit.y(), unit.x());
    // The head takes its length from the end of the arrow, so the tip lies exactly on `to` and the
    // shaft stops at the neck.
    const QPointF neck = to - unit * headLength;
    const QPointF s = normal * (shaftWidth / 2);
    const QPointF h = normal * (headWidth / 2);
    return polygon({from + s, neck + s, neck + h, to, neck - h, neck - s, from - s});
}

QPainterPath rotated(const QPainterPath& path, double degrees, QPointF centre) {
    QTransform turn;
    // Read from the last call to the first: centre to origin, turn, and back. Positive degrees
    // turn clockwise on screen: (50, 0) by 90 about (50, 50) lands on (100, 50).
    turn.translate(centre.x(), centre.y());
    turn.rotate(degrees);
    turn.translate(-centre.x(), -centre.y());
    return turn.map(path);
}

QPainterPath moved(const QPainterPath& path, double dx, double dy) {
    return path.translated(dx, dy);
}

}  // namespace pictures
