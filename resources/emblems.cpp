/*
 * Paints three pictures out of gradients and paths, back to front, so each shape covers part of
 * those before it and the order of the calls matters. The logo takes its proportions from the
 * picture's height, the program icon is laid out on a grid of 64 units and scaled, and the safe
 * uses fixed pixel sizes inside a frame that follows the picture. The icon and the safe share the
 * steel gradient and the dial. The painter keeps its pen and brush from shape to shape, so a moved
 * block must bring its own along.
 */
#include "emblems.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include "letters.h"
#include "noise.h"
#include "shapes.h"
#include "textures.h"

namespace pictures {
namespace {

const QColor kPale(250, 250, 250);

// Runs from light through their mean to dark, with blue raised for a cool tone: 226 and 96 give
// 161, 163, 167 in the middle. The points are in the painter's coordinates, not relative to the
// shape, and beyond them the end colours continue. Keep light at 253 or less and dark at 247 or
// less, or a channel leaves the range of QColor.
QLinearGradient steel(QPointF from, QPointF to, int light, int dark) {
    QLinearGradient g(from, to);
    g.setColorAt(0.0, QColor(light, light + 2, std::min(light + 6, 250)));
    g.setColorAt(0.5, QColor((light + dark) / 2, (light + dark) / 2 + 2, (light + dark) / 2 + 6));
    g.setColorAt(1.0, QColor(dark, dark + 2, dark + 8));
    return g;
}

// A combination dial: rim, face with ticks, knob.
void drawDial(QPainter& p, QPointF centre, double radius, int ticks) {
    // Lengths are shares of the radius, with a floor for thin pens: radius 12 would give 0.96 and
    // gets 1.0, radius 27 gives 2.16.
    p.setPen(QPen(QColor(40, 44, 56), std::max(1.0, radius * 0.08)));
    // The gradient's centre lies up and to the left of the dial's, here and for the face and the
    // knob, so all three look lit from the same side.
    QRadialGradient rim(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.4);
    rim.setColorAt(0, QColor(120, 126, 140));
    rim.setColorAt(1, QColor(40, 44, 56));
    p.setBrush(rim);
    p.drawEllipse(centre, radius, radius);
    const double face = radius * 0.78;
    QRadialGradient shine(centre - QPointF(face * 0.4, face * 0.4), face * 1.6);
    shine.setColorAt(0, QColor(246, 247, 250));
    shine.setColorAt(1, QColor(150, 156, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(centre, face, face);
    p.setPen(QPen(QColor(44, 48, 60), std::max(0.7, radius * 0.05), Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < ticks; ++i) {
        // Angle 0 points up and grows clockwise, because y runs downwards. With 20 ticks, i = 5 is
        // 90 degrees and points right.
        const double a = i * 2 * M_PI / ticks;
        // Every fifth tick starts further in and is longer. The count should be a multiple of 5 to
        // space the long ones evenly: 20 gives four, 40 gives eight.
        const double inner = face * (i % 5 == 0 ? 0.62 : 0.78);
        p.drawLine(centre + QPointF(std::sin(a), -std::cos(a)) * inner,
                   centre + QPointF(std::sin(a), -std::cos(a)) * face * 0.95);
    }
    QRadialGradient knob(centre - QPointF(radius * 0.12, radius * 0.12), radius * 0.4);
    knob.setColorAt(0, QColor(200, 204, 214));
    knob.setColorAt(1, QColor(60, 64, 78));
    p.setPen(QPen(QColor(30, 32, 42), std::max(0.7, radius * 0.04)));
    p.setBrush(knob);
    p.drawEllipse(centre, radius * 0.32, radius * 0.32);
    // The pointer at the top of the rim.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 40, 36));
    // The base lies just outside the rim and the tip stops at 0.8 of the radius, short of the
    // face, which ends at 0.78.
    p.drawPath(polygon({centre + QPointF(-radius * 0.12, -radius * 1.02),
                        centre + QPointF(radius * 0.12, -radius * 1.02),
                        centre + QPointF(0, -radius * 0.8)}));
}

QPainterPath keyOutline(QPointF bow, double size, double degrees) {
    // A key of length 2.6 * size, bow first, along the angle.
    QPainterPath key = ring(0, 0, size * 0.5, size * 0.26);
    // The shaft begins inside the ring's band and the teeth begin slightly inside the shaft, so
    // the pieces overlap and unite into one outline; otherwise the pen would draw lines across the
    // joints.
    key = key.united(box(size * 0.42, -size * 0.13, size * 2.1, size * 0.26));
    key = key.united(box(size * 1.9, size * 0.12, size * 0.22, size * 0.36));
    key = key.united(box(size * 2.3, size * 0.12, size * 0.22, size * 0.28));
    // Qt applies the last call first: the key turns about the centre of its bow and is then moved
    // to its place. The program icon's key, size 10.5 at 40 degrees from (39, 42), has its shaft
    // end near (59, 59), inside the 64 unit grid.
    QTransform t;
    t.translate(bow.x(), bow.y());
    t.rotate(degrees);
    return t.map(key);
}

void drawKey(QPainter& p, const QPainterPath& key, double pen) {
    // Taken from the key after turning, so the brass shading runs across the picture and not along
    // the shaft.
    const QRectF b = key.boundingRect();
    QLinearGradient brass(b.topLeft(), b.bottomRight());
    brass.setColorAt(0, QColor(250, 226, 120));
    brass.setColorAt(0.5, QColor(226, 170, 40));
    brass.setColorAt(1, QColor(156, 104, 16));
    p.setPen(QPen(QColor(96, 60, 8), pen));
    p.setBrush(brass);
    p.drawPath(key);
}

}  // namespace

void drawMakersLogo(QImage& picture) {
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const double h = picture.height();
    // The mark: a quill's feather, pale on a blue roundel.
    const QPointF c(h / 2, h / 2);
    // One pixel less than half the height leaves room for the outline: a height of 23 gives a
    // radius of 10.5.
    const double r = h / 2 - 1;
    QRadialGradient roundel(c - QPointF(r * 0.4, r * 0.5), r * 1.6);
    roundel.setColorAt(0, QColor(120, 190, 240));
    roundel.setColorAt(1, QColor(16, 60, 140));
    p.setPen(QPen(QColor(10, 36, 90), 0.9));
    p.setBrush(roundel);
    p.drawEllipse(c, r, r);
    // Two curves, from the lower left tip to the upper right and back along the other side, close
    // the shape at its starting point.
    QPainterPath feather(QPointF(c.x() - r * 0.55, c.y() + r * 0.62));
    feather.cubicTo(c.x() - r * 0.3, c.y() - r * 0.1, c.x() + r * 0.1, c.y() - r * 0.6,
                    c.x() + r * 0.62, c.y() - r * 0.66);
    feather.cubicTo(c.x() + r * 0.5, c.y() - r * 0.1, c.x() + r * 0.05, c.y() + r * 0.25,
                    c.x() - r * 0.55, c.y() + r * 0.62);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(246, 248, 250));
    p.drawPath(feather);
    p.setPen(QPen(QColor(16, 60, 140), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() - r * 0.58, c.y() + r * 0.66),
               QPointF(c.x() + r * 0.38, c.y() - r * 0.45));

    // The word, in our own letters, filling the rest of the width.
    const double capital = h * 0.62;
    QPainterPath word = lettering("Custodex", capital, capital * 0.17);
    const QRectF b = word.boundingRect();
    // The word starts at h + 2 and keeps one pixel free at the right: 113 x 23 leaves 87, from 25
    // to 112.
    const double room = picture.width() - h - 3;
    // Only ever shrinks the word, and by the same factor in both directions, so that the letters
    // keep their shape.
    const double scale = std::min(1.0, room / b.width());
    QTransform t;
    // The path is scaled first and moved afterwards, so its bounds are scaled here too.
    // Subtracting them places the visible strokes, not the path's origin, at h + 2 and centres
    // them in the height.
    t.translate(h + 2 - b.left() * scale, (h - b.height() * scale) / 2 - b.top() * scale);
    t.scale(scale, scale);
    word = t.map(word);
    QLinearGradient ink(0, 0, 0, h);
    ink.setColorAt(0, QColor(56, 72, 100));
    ink.setColorAt(1, QColor(20, 30, 52));
    p.setBrush(ink);
    p.drawPath(word);
}

void drawProgramIcon(QImage& picture) {
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is in units of a 64 x 64 picture, pens included: at 32 pixels a pen of 1.4
    // becomes 0.7. Only the width is read, so the picture must be square.
    const double s = picture.width() / 64.0;
    p.scale(s, s);
    // The vault: a steel body, its door, hinges, dial and handle.
    p.setPen(QPen(QColor(36, 42, 56), 1.4));
    p.setBrush(steel({4, 4}, {60, 58}, 226, 96));
    p.drawRoundedRect(QRectF(4, 4, 54, 52), 6, 6);
    p.setPen(QPen(QColor(60, 66, 82), 1.0));
    // The ends are swapped against the body's gradient, so the door is dark where the body is
    // light and stands out from it.
    p.setBrush(steel({52, 52}, {10, 10}, 214, 130));
    p.drawRoundedRect(QRectF(9, 9, 44, 42), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(52, 56, 70));
    p.drawRect(QRectF(6, 15, 3, 7));
    p.drawRect(QRectF(6, 38, 3, 7));
    p.setBrush(QColor(30, 34, 46));
    p.drawRect(QRectF(10, 56, 8, 4));
    p.drawRect(QRectF(44, 56, 8, 4));
    drawDial(p, {26, 30}, 12, 20);
    p.setPen(QPen(QColor(30, 34, 46), 1.0));
    p.setBrush(steel({42, 20}, {50, 40}, 230, 110));
    p.drawRoundedRect(QRectF(43, 20, 5, 20), 2.5, 2.5);
    // The key, across the lower right corner.
    drawKey(p, keyOutline({39, 42}, 10.5, 40), 1.0);
}

void drawSteelSafe(QImage& picture) {
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = picture.width();
    const double h = picture.height();
    // The margins are in pixels: 160 x 183 gives a body of 148 x 161, down to y = 165. The parts
    // below have fixed sizes too, so another picture size would change the gaps between them and
    // not the parts.
    const QRectF body(6, 4, w - 12, h - 22);
    // Feet.
    p.setPen(QPen(QColor(20, 22, 30), 1.2));
    p.setBrush(QColor(46, 50, 62));
    // Drawn before the body, which then hides the top 4 pixels of the feet; 16 stay visible.
    p.drawRoundedRect(QRectF(body.left() + 8, body.bottom() - 4, 24, 20), 3, 3);
    p.drawRoundedRect(QRectF(body.right() - 32, body.bottom() - 4, 24, 20), 3, 3);
    // The body: brushed steel under a light from the upper left.
    const QImage grain =
        brushedMetal(static_cast<int>(w), static_cast<int>(h), seedOf("steelsafe"), 214, 150);
    QPainterPath outer;
    outer.addRoundedRect(body, 10, 10);
    p.setPen(Qt::NoPen);
    // The texture starts at the picture's corner, not the body's, and is as large as the picture,
    // so it does not repeat. The door uses it again and continues the same grain.
    p.setBrush(QBrush(grain));
    p.drawPath(outer);
    QLinearGradient light(body.topLeft(), body.bottomRight());
    // The light is transparent paint over the grain: whitish at the upper left, nothing in the
    // middle, dark at the lower right.
    light.setColorAt(0, QColor(250, 250, 250, 90));
    light.setColorAt(0.5, QColor(120, 130, 150, 0));
    light.setColorAt(1, QColor(20, 26, 40, 120));
    p.setBrush(light);
    p.drawPath(outer);
    p.setPen(QPen(QColor(28, 32, 44), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outer);
    // The door, raised: light upper and left edges, dark lower and right.
    const QRectF door = body.adjusted(14, 14, -14, -14);
    p.setPen(QPen(QColor(30, 34, 46), 1.4));
    p.setBrush(QBrush(grain));
    p.drawRoundedRect(door, 6, 6);
    QLinearGradient bevel(door.topLeft(), door.bottomRight());
    bevel.setColorAt(0, QColor(250, 250, 250, 110));
    bevel.setColorAt(0.45, QColor(200, 206, 220, 0));
    bevel.setColorAt(1, QColor(10, 14, 26, 90));
    p.setBrush(bevel);
    p.drawRoundedRect(door, 6, 6);
    p.setPen(QPen(QColor(238, 240, 244), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(door.adjusted(2, 2, -2, -2), 5, 5);
    // Hinges on the left.
    p.setPen(QPen(QColor(20, 22, 30), 1));
    p.setBrush(steel({0, 0}, {12, 0}, 180, 60));
    // The 40 is the hinge's height of 24 plus the same 16 as at the top, so both hinges keep equal
    // distances to the door's ends.
    for (const double y : {door.top() + 16, door.bottom() - 40})
        p.drawRoundedRect(QRectF(door.left() - 8, y, 10, 24), 3, 3);
    // Rivets in the door's corners.
    p.setBrush(steel({0, 0}, {4, 4}, 240, 90));
    for (const QPointF r :
         {door.topLeft() + QPointF(9, 9), door.topRight() + QPointF(-9, 9),
          door.bottomLeft() + QPointF(9, -9), door.bottomRight() + QPointF(-9, -9)})
        p.drawEllipse(r, 2.6, 2.6);
    // The dial and the handle wheel.
    const QPointF dial(door.left() + door.width() * 0.42, door.center().y() - 6);
    drawDial(p, dial, 27, 40);
    const QPointF hub(door.right() - 20, door.center().y() - 6);
    p.setPen(QPen(QColor(30, 34, 46), 4.5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        // The first arm points straight up, the others 120 degrees apart; the sine is negated
        // because y runs downwards. The later loops must use the same angles to meet these arms.
        const double a = M_PI / 2 + i * 2 * M_PI / 3;
        p.drawLine(hub, hub + QPointF(std::cos(a), -std::sin(a)) * 14);
    }
    // A thinner, shorter and lighter line over each dark one leaves a dark edge. It takes a second
    // loop, since within one loop a later dark arm would cover the light ones at the hub.
    p.setPen(QPen(QColor(170, 176, 190), 2.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const double a = M_PI / 2 + i * 2 * M_PI / 3;
        p.drawLine(hub, hub + QPointF(std::cos(a), -std::sin(a)) * 13);
    }
    p.setPen(QPen(QColor(20, 22, 30), 1));
    p.setBrush(steel(hub - QPointF(4, 4), hub + QPointF(4, 4), 240, 80));
    for (int i = 0; i < 3; ++i) {
        const double a = M_PI / 2 + i * 2 * M_PI / 3;
        p.drawEllipse(hub + QPointF(std::cos(a), -std::sin(a)) * 14, 3.4, 3.4);
    }
    // Comes last to cover the point where the arms meet.
    p.drawEllipse(hub, 5.5, 5.5);
    // A brass name plate under the dial.
    const QRectF plate(door.center().x() - 26, door.bottom() - 26, 52, 12);
    QLinearGradient brass(plate.topLeft(), plate.bottomLeft());
    brass.setColorAt(0, QColor(250, 226, 130));
    brass.setColorAt(1, QColor(170, 118, 24));
    p.setPen(QPen(QColor(96, 60, 8), 1));
    p.setBrush(brass);
    p.drawRoundedRect(plate, 2, 2);
    p.setPen(QPen(QColor(120, 80, 16), 1.2));
    // For the 160 x 183 picture the plate spans 54 to 106, so x runs from 62 to 98 in steps of 6:
    // seven dashes, each 3 long.
    for (double x = plate.left() + 8; x < plate.right() - 6; x += 6)
        p.drawLine(QPointF(x, plate.center().y()), QPointF(x + 3, plate.center().y()));
}

}  // namespace pictures
