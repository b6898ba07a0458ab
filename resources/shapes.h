// Small builders of outlines in design units (a symbol's box is 100 x 100,
// y downwards); the looks scale them to the picture.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <initializer_list>

namespace pictures {

QPainterPath box(double x, double y, double w, double h);
QPainterPath roundedBox(double x, double y, double w, double h, double radius);
QPainterPath disk(double cx, double cy, double radius);
QPainterPath oval(double cx, double cy, double rx, double ry);
// A band of the given width around a circle.
QPainterPath ring(double cx, double cy, double radius, double width);
QPainterPath polygon(std::initializer_list<QPointF> points);
// The area covered by drawing the path with a round pen of that width.
QPainterPath stroked(const QPainterPath& path, double width, bool roundEnds = true);
QPainterPath line(QPointF from, QPointF to);
// A solid arrow from one point to another, its head at `to`.
QPainterPath arrow(QPointF from, QPointF to, double shaftWidth, double headWidth,
                   double headLength);
QPainterPath rotated(const QPainterPath& path, double degrees, QPointF centre = {50, 50});
QPainterPath moved(const QPainterPath& path, double dx, double dy);

}  // namespace pictures
