/*
 * Draws a symbol onto a picture in one of three styles. drawSymbol works out one transform from
 * design units to pixels and a pen width, then hands both to the painter for the chosen look. Each
 * painter walks the parts in their stored order, so a later part covers an earlier one, and turns
 * a part's role into colours. Paths are mapped to pixels before drawing, so pens, spacing and
 * offsets are plain pixels and do not scale with the symbol.
 */
#include "looks.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "noise.h"

namespace pictures {
namespace {

// White is the transparent colour: nothing inside a symbol is lighter.
constexpr int kPalest = 250;

// Limits each channel by itself and keeps the alpha, so 255, 255, 255 becomes 250, 250, 250 and a
// darker colour passes unchanged.
QColor capped(QColor c) {
    return QColor(std::min(c.red(), kPalest), std::min(c.green(), kPalest),
                  std::min(c.blue(), kPalest), c.alpha());
}

// t = 0 gives a and t = 1 gives b. Red 150 towards 16 at 0.75 is 49.5, rounded to 50. The alpha of
// both is dropped and the result is opaque.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor(static_cast<int>(std::lround(a.red() + (b.red() - a.red()) * t)),
                  static_cast<int>(std::lround(a.green() + (b.green() - a.green()) * t)),
                  static_cast<int>(std::lround(a.blue() + (b.blue() - a.blue()) * t)));
}

// From design units to pixels, keeping a margin for outlines and shadow.
QTransform designToPicture(const QImage& picture, double margin) {
    // The shorter side decides, so the 100 x 100 box stays square. A 24 x 24 picture with margin
    // 1.5 leaves 21 pixels, or 0.21 pixel a unit.
    const double side = std::min(picture.width(), picture.height()) - 2 * margin;
    const double scale = side / 100.0;
    QTransform t;
    // The calls act on a point in reverse order: it is scaled first and then shifted, so this
    // shift is in pixels and centres the square.
    t.translate((picture.width() - side) / 2.0, (picture.height() - side) / 2.0);
    t.scale(scale, scale);
    return t;
}

double marginFor(const QImage& picture) {
    // Below 20 pixels a side the margin shrinks, since 1.5 on both sides would cost a 16 pixel
    // picture 3 of its pixels.
    return std::min(picture.width(), picture.height()) >= 20 ? 1.5 : 0.6;
}

double penFor(const QImage& picture, double large, double small) {
    return std::min(picture.width(), picture.height()) >= 20 ? large : small;
}

// ---- WinXP: flat, bold, saturated, dark outlines ----

QColor flatColour(const Symbol& symbol, Role role) {
    switch (role) {
        case Role::Main:
            return symbol.main;
        case Role::Second:
            // A symbol may leave its second colour unset; an invalid QColor then falls back to a
            // darker shade of the main one.
            return symbol.second.isValid() ? symbol.second : symbol.main.darker(130);
        case Role::Paper:
            return QColor(250, 248, 236);
        case Role::Ink:
            return QColor(34, 30, 42);
        case Role::Metal:
            return QColor(176, 182, 194);
        case Role::Gold:
            return QColor(240, 186, 36);
    }
    return Qt::black;
}

// The only look that uses the symbol's own colours. The outline is the fill at a third of its
// brightness, except that ink, already near black, gets a fixed edge.
void drawFlat(QPainter& p, const Symbol& symbol, const QTransform& t, double pen) {
    for (const Part& part : symbol.parts) {
        const QColor fill = capped(flatColour(symbol, part.role));
        const QColor edge = part.role == Role::Ink ? QColor(20, 16, 24) : fill.darker(300);
        QPen outline(edge, pen);
        outline.setJoinStyle(Qt::MiterJoin);
        // The pen is set anew for each part, as a detail must not inherit the outline of the part
        // before it.
        p.setPen(part.detail ? QPen(Qt::NoPen) : outline);
        p.setBrush(fill);
        p.drawPath(t.map(part.path));
    }
}

// ---- Aqua: glossy blue and aqua gradients ----

struct Glaze {
    QColor top;
    QColor bottom;
    QColor edge;
    // Whether a part that is no detail also gets the shine.
    bool gloss;
};

// Colours depend on the role alone, so symbols with different main colours share one palette in
// this look.
Glaze glazeFor(Role role) {
    switch (role) {
        case Role::Main:
            return {{150, 214, 250}, {16, 104, 206}, {8, 52, 128}, true};
        case Role::Second:
            return {{110, 226, 236}, {10, 140, 170}, {4, 76, 100}, true};
        case Role::Paper:
            return {{250, 250, 250}, {206, 226, 242}, {70, 110, 160}, false};
        case Role::Ink:
            return {{60, 92, 150}, {12, 30, 76}, {6, 16, 46}, false};
        case Role::Metal:
            return {{238, 243, 248}, {138, 156, 182}, {70, 86, 116}, true};
        case Role::Gold:
            return {{200, 238, 250}, {40, 150, 200}, {10, 80, 120}, true};
    }
    return {};
}

void drawGlossy(QPainter& p, const Symbol& symbol, const QTransform& t, double pen) {
    // A soft shadow under the whole symbol.
    QPainterPath all;
    for (const Part& part : symbol.parts)
        all.addPath(t.map(part.path));
    // Merges the crossing outlines, so that the translucent shadow is laid down by a single fill.
    // It must come before the parts, which then cover all but its lower edge.
    all = all.simplified();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 40, 90, 46));
    p.drawPath(all.translated(0.5, pen * 1.4));

    for (const Part& part : symbol.parts) {
        const QPainterPath path = t.map(part.path);
        const QRectF bounds = path.boundingRect();
        const Glaze glaze = glazeFor(part.role);
        QLinearGradient body(bounds.topLeft(), bounds.bottomLeft());
        body.setColorAt(0.0, capped(glaze.top));
        // Three quarters of the change is done just past the middle: the red of a Main part goes
        // 150, 50, 16 from top to bottom, which gives a bright upper half.
        body.setColorAt(0.55, capped(mix(glaze.top, glaze.bottom, 0.75)));
        body.setColorAt(1.0, capped(glaze.bottom));
        // Clears the outline pen left by the part before.
        p.setPen(Qt::NoPen);
        p.setBrush(body);
        p.drawPath(path);
        if (part.detail) continue;
        if (glaze.gloss && bounds.height() > 3) {
            // The shine: a pale oval over the upper half, fading downwards.
            p.save();
            // The oval is wider than the part and starts above it, so the clip trims it to the
            // shape. Save and restore keep that clip away from the outline and later parts.
            p.setClipPath(path);
            // For a part 20 pixels high the oval runs from 5 above its top to 10 below it, which
            // is the middle of the part.
            const QRectF shine(bounds.left() - bounds.width() * 0.1,
                               bounds.top() - bounds.height() * 0.25, bounds.width() * 1.2,
                               bounds.height() * 0.75);
            QLinearGradient fade(shine.topLeft(), shine.bottomLeft());
            fade.setColorAt(0.0, QColor(kPalest, kPalest, kPalest, 220));
            fade.setColorAt(1.0, QColor(kPalest, kPalest, kPalest, 40));
            p.setBrush(fade);
            p.drawEllipse(shine);
            p.restore();
        }
        // The outline goes on last, over the shine, so that the edge stays dark all round.
        QColor edge = glaze.edge;
        edge.setAlpha(200);
        QPen outline(edge, pen);
        outline.setJoinStyle(Qt::RoundJoin);
        p.setPen(outline);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
}

// ---- Sketch: pencil and ink in greys ----

int greyFor(Role role) {
    // The palest grey is 242, already under kPalest, so the pencil look needs no capping.
    switch (role) {
        case Role::Main:
            return 206;
        case Role::Second:
            return 178;
        case Role::Paper:
            return 242;
        case Role::Ink:
            return 70;
        case Role::Metal:
            return 222;
        case Role::Gold:
            return 192;
    }
    return 128;
}

// The outline as a wavering hand-drawn line: points every pixel or so, each
// pushed sideways by smooth noise.
QPolygonF wobbly(const QPolygonF& outline, const ValueNoise& noise, double phase, double amount) {
    QPolygonF result;
    double travelled = 0;
    // Takes the outline edge by edge and samples each one, leaving its end point to the next edge.
    for (int i = 0; i + 1 < outline.size(); ++i) {
        const QPointF a = outline[i];
        const QPointF b = outline[i + 1];
        const QPointF d = b - a;
        const double length = std::hypot(d.x(), d.y());
        // Repeated points have no direction, and dividing by their length would fail.
        if (length <= 0) continue;
        const QPointF normal(-d.y() / length, d.x() / length);
        // Samples lie at most 1.2 pixels apart: an edge of 5 pixels gets 5 steps of 1 pixel.
        const int steps = std::max(1, static_cast<int>(std::ceil(length / 1.2)));
        for (int s = 0; s < steps; ++s) {
            const double f = static_cast<double>(s) / steps;
            // Noise from 0 to 1 becomes a shift from -amount to +amount. Counting the distance
            // from the start of the outline, not of the edge, keeps the wobble continuous round
            // corners.
            const double shift =
                (noise.at((travelled + f * length) * 0.35, phase) - 0.5) * 2 * amount;
            result << a + d * f + normal * shift;
        }
        travelled += length;
    }
    // Ends on the first shifted point, so the line closes without a gap. If no edge had any
    // length, the outline's last point stands in.
    if (!outline.isEmpty()) result << result.value(0, outline.last());
    return result;
}

void drawPencil(QPainter& p, const Symbol& symbol, const QTransform& t, double pen,
                std::uint32_t seed) {
    const ValueNoise noise(seed);
    const double spacing = pen > 1.0 ? 3.0 : 2.4;
    // Selects the row of noise that a line follows. It moves on after every outline, so no two
    // neighbouring lines wobble alike, yet the same seed repeats the whole drawing.
    double phase = 0.5;
    for (const Part& part : symbol.parts) {
        const QPainterPath path = t.map(part.path);
        const int grey = greyFor(part.role);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(grey, grey, grey));
        p.drawPath(path);
        if (part.detail) {
            // One light pencil line round a fine mark.
            p.setPen(QPen(QColor(96, 96, 96, 200), pen * 0.7, Qt::SolidLine, Qt::RoundCap,
                          Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            for (const QPolygonF& outline : path.toSubpathPolygons()) {
                p.drawPolyline(wobbly(outline, noise, phase, 0.25));
                phase += 7.3;
            }
            continue;
        }
        // Hatching across the fill, darker than it.
        if (part.role != Role::Paper) {
            p.save();
            p.setClipPath(path);
            // Sixty darker than the fill but not below 30: Main goes from 206 to 146, while Ink at
            // 70 stops at 30.
            const int hatch = std::max(30, grey - 60);
            p.setPen(QPen(QColor(hatch, hatch, hatch), 0.7));
            const QRectF b = path.boundingRect();
            // Each stroke climbs at 45 degrees and so moves right by the height of the box.
            // Starting one height to the left lets the strokes reach the upper left corner too.
            for (double x = b.left() - b.height(); x < b.right(); x += spacing)
                p.drawLine(QPointF(x, b.bottom()), QPointF(x + b.height(), b.top()));
            p.restore();
        }
        // Two passes of the pencil, never quite on the same track.
        for (int pass = 0; pass < 2; ++pass) {
            // The first pass is dark, full width and steady; the second is lighter, thinner and
            // strays further.
            const int ink = pass == 0 ? 56 : 96;
            p.setPen(QPen(QColor(ink, ink, ink, pass == 0 ? 230 : 170), pass == 0 ? pen : pen * 0.7,
                          Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            for (const QPolygonF& outline : path.toSubpathPolygons()) {
                p.drawPolyline(wobbly(outline, noise, phase, pass == 0 ? 0.35 : 0.6));
                phase += 7.3;
            }
        }
    }
}

}  // namespace

void drawSymbol(QImage& picture, const Symbol& symbol, Look look, std::uint32_t seed) {
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QTransform t = designToPicture(picture, marginFor(picture));
    switch (look) {
        case Look::WinXP:
            drawFlat(p, symbol, t, penFor(picture, 1.3, 1.0));
            break;
        case Look::Aqua:
            drawGlossy(p, symbol, t, penFor(picture, 0.9, 0.7));
            break;
        case Look::Sketch:
            drawPencil(p, symbol, t, penFor(picture, 1.1, 0.8), seed);
            break;
    }
}

}  // namespace pictures
