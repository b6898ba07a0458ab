/*
 * Turns a word into one path of thick strokes. Each character gives its centre lines and the
 * distance to the next letter; lettering sets them side by side, scales them and only then widens
 * the lines. Just the eight letters of the logo's word are known, and any other character, a space
 * included, throws.
 */
#include "letters.h"

#include <stdexcept>
#include <string>

#include "shapes.h"

namespace pictures {
namespace {

// Letters on a 14-unit cap height: x-height 10, baseline at 14.
struct Letter {
    QPainterPath strokes;
    double advance;
};

Letter letter(char c) {
    QPainterPath p;
    switch (c) {
        case 'C':
            p.arcMoveTo(0, 0, 11, 14, 50);
            p.arcTo(0, 0, 11, 14, 50, 260);
            return {p, 12};
        case 'u':
            p.moveTo(0, 4);
            p.lineTo(0, 10.5);
            p.arcTo(0, 7, 7, 7, 180, 180);
            p.lineTo(7, 4);
            p.moveTo(7, 4);
            p.lineTo(7, 14);
            return {p, 10};
        case 's':
            p.arcMoveTo(0.5, 4, 6, 5, 35);
            p.arcTo(0.5, 4, 6, 5, 35, 235);
            // The upper arc ends at the bottom of its ellipse, (3.5, 9), where the lower one
            // starts at its top; the negative sweep reverses the bend.
            p.arcTo(0.5, 9, 6, 5, 90, -235);
            return {p, 8.5};
        case 't':
            p.moveTo(2.5, 0.5);
            p.lineTo(2.5, 11.5);
            p.quadTo(2.5, 14, 5.5, 14);
            p.moveTo(0, 4.5);
            p.lineTo(5.5, 4.5);
            return {p, 7.5};
        case 'o':
            p.addEllipse(0, 4, 8, 10);
            return {p, 10.5};
        case 'd':
            p.addEllipse(0, 4, 8, 10);
            p.moveTo(8, 0);
            p.lineTo(8, 14);
            return {p, 11};
        case 'e':
            p.moveTo(0.2, 9);
            p.lineTo(8, 9);
            p.arcTo(0, 4, 8, 10, 0, 310);
            return {p, 10.5};
        case 'x':
            p.moveTo(0, 4);
            p.lineTo(8, 14);
            p.moveTo(8, 4);
            p.lineTo(0, 14);
            return {p, 9};
        default:
            throw std::invalid_argument(std::string("no letter ") + c);
    }
}

}  // namespace

// Scaling before stroking keeps the weight in final units, whatever the size.
QPainterPath lettering(std::string_view word, double size, double weight) {
    const double scale = size / 14.0;
    QPainterPath strokes;
    double x = 0;
    for (const char c : word) {
        const Letter l = letter(c);
        strokes.addPath(l.strokes.translated(x, 0));
        x += l.advance;
    }
    QTransform t;
    t.scale(scale, scale);
    return stroked(t.map(strokes), weight);
}

}  // namespace pictures
