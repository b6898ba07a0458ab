/*
 * Describes each symbol as a list of filled parts in design units, leaving the drawing to the
 * looks. The builders put shapes together, push the parts from back to front and give each a role.
 * styleSymbol picks a builder by name, while the folder, bookmark, key and warning symbols have
 * functions of their own. The order of the push_back calls matters, as later parts cover earlier
 * ones.
 */
#include "symbols.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "shapes.h"

namespace pictures {
namespace {

// These reach the picture only in the flat look; the other two colour a part by its role alone.
const QColor kGreen(46, 168, 64);
const QColor kRed(214, 44, 40);
const QColor kBlue(34, 108, 214);
const QColor kDeepBlue(24, 70, 170);
const QColor kYellow(248, 196, 48);
const QColor kOrange(240, 140, 30);
const QColor kPink(228, 110, 130);
const QColor kSkin(244, 196, 150);
const QColor kBrown(196, 146, 84);

QPainterPath plusShape(double cx, double cy, double arm, double width) {
    // Two bars united into one outline, so no edge shows where they cross. The arm is measured
    // from the centre to the tip.
    return roundedBox(cx - width / 2, cy - arm, width, arm * 2, width / 4)
        .united(roundedBox(cx - arm, cy - width / 2, arm * 2, width, width / 4));
}

QPainterPath asterisk(double cx, double cy, double radius, double width) {
    QPainterPath spokes;
    // Three full lines at 0, 60 and 120 degrees make six arms. The round ends add half the width:
    // radius 12 and width 6.5 reach 15.25 from the centre.
    for (int i = 0; i < 3; ++i)
        spokes.addPath(rotated(line({cx, cy - radius}, {cx, cy + radius}), i * 60.0, {cx, cy}));
    return stroked(spokes, width);
}

// A key lying flat: bow on the left, bit on the right.
QPainterPath keyShape() {
    QPainterPath key = ring(27, 50, 19, 10);
    // The shaft starts at x = 42, inside the bow that ends at 46, so the two fuse. Both teeth hang
    // from its lower edge at y = 56.
    key = key.united(box(42, 44, 50, 12));
    key = key.united(box(72, 56, 8, 14));
    key = key.united(box(84, 56, 8, 10));
    return key;
}

// The space inside the bow, filled pale under the key: a press lands only on
// drawn pixels, and a person presses a key's bow as readily as its shaft.
QPainterPath keyHole() {
    // The hole in the bow has radius 9; the extra 3 units lie hidden under the ring and leave no
    // gap at its edge.
    return disk(27, 50, 12);
}

QPainterPath folderShape(double x, double y, double w, double h) {
    // The tab reaches down 30 percent of the height and the body starts at 16, so they overlap and
    // join. With a height of 52 that is 15.6 and 8.32 units below the top.
    QPainterPath folder = roundedBox(x, y, w * 0.42, h * 0.3, 3);
    return folder.united(roundedBox(x, y + h * 0.16, w, h * 0.84, 4));
}

Symbol plusMinusBadge(bool plus) {
    Symbol s{{}, plus ? kGreen : kRed, {}};
    s.parts.push_back({disk(50, 50, 44), Role::Main});
    s.parts.push_back(
        {plus ? plusShape(50, 50, 28, 17) : roundedBox(20, 41, 60, 18, 4), Role::Paper, true});
    return s;
}

Symbol pencil() {
    Symbol s{{}, kOrange, kPink};
    // Upright from the eraser (top) to the lead, then laid along the diagonal.
    auto turn = [](const QPainterPath& p) { return rotated(p, 45); };
    s.parts.push_back({turn(box(36, 16, 28, 60)), Role::Main});
    s.parts.push_back({turn(polygon({{36, 76}, {64, 76}, {50, 106}})), Role::Paper});
    // The lead follows the sides of the wooden cone: 10 units above the tip the cone is a third of
    // its 28 units wide, about 9.4.
    s.parts.push_back({turn(polygon({{45.3, 96}, {54.7, 96}, {50, 106}})), Role::Ink});
    s.parts.push_back({turn(box(36, 7, 28, 9)), Role::Metal});
    s.parts.push_back({turn(roundedBox(36, -6, 28, 14, 6)), Role::Second});
    return s;
}

Symbol keys() {
    Symbol s{{}, kYellow, {}};
    // Half a turn puts this key's bow on the right, opposite the other one. Hole and key must go
    // through the same function to stay aligned.
    const auto lower = [](const QPainterPath& path) {
        return rotated(path, 180).translated(0, 14).intersected(box(0, 0, 100, 100));
    };
    const auto upper = [](const QPainterPath& path) { return path.translated(0, -18); };
    // The space the two keys close in between their shafts, pale as well;
    // its edges lie under the keys.
    s.parts.push_back({box(27, 36, 46, 24), Role::Paper, true});
    // Each hole is pushed before its key, so that the ring covers the hole's rim.
    s.parts.push_back({lower(keyHole()), Role::Paper, true});
    s.parts.push_back({lower(keyShape()), Role::Metal});
    s.parts.push_back({upper(keyHole()), Role::Paper, true});
    s.parts.push_back({upper(keyShape()), Role::Gold});
    return s;
}

Symbol folders() {
    Symbol s{{}, kYellow, kOrange};
    // The folder behind comes first and is partly covered by the front one.
    s.parts.push_back({folderShape(30, 10, 64, 50), Role::Second});
    s.parts.push_back({folderShape(6, 38, 64, 52), Role::Main});
    return s;
}

Symbol die() {
    Symbol s{{}, kRed, {}};
    s.parts.push_back({roundedBox(10, 10, 80, 80, 16), Role::Main});
    for (const QPointF pip :
         {QPointF(30, 30), QPointF(70, 30), QPointF(50, 50), QPointF(30, 70), QPointF(70, 70)})
        s.parts.push_back({disk(pip.x(), pip.y(), 8.5), Role::Paper, true});
    return s;
}

Symbol globe() {
    Symbol s{{}, kBlue, {}};
    const QPainterPath ball = disk(50, 50, 45);
    s.parts.push_back({ball, Role::Main});
    QPainterPath grid;
    grid.addEllipse(QPointF(50, 50), 19, 44);
    grid.addPath(line({50, 6}, {50, 94}));
    grid.addPath(line({6, 50}, {94, 50}));
    grid.addPath(line({12, 28}, {88, 28}));
    grid.addPath(line({12, 72}, {88, 72}));
    // The lines are cut at radius 41 inside a ball of 45, which leaves a rim of 4 units in the
    // main colour.
    s.parts.push_back({stroked(grid, 5.5).intersected(disk(50, 50, 41)), Role::Paper, true});
    return s;
}

Symbol padlock() {
    Symbol s{{}, kYellow, {}};
    QPainterPath shackle(QPointF(30, 50));
    shackle.lineTo(30, 32);
    // Starts at the left end of the circle, where the line before it stopped, and sweeps clockwise
    // over the top to (70, 32).
    shackle.arcTo(30, 12, 40, 40, 180, -180);
    shackle.lineTo(70, 50);
    // The space the shackle closes in is filled pale, so that a press there
    // reaches the button as a press on the lock does.
    s.parts.push_back({disk(50, 32, 20).united(box(30, 32, 40, 14)), Role::Paper, true});
    // Flat ends are enough here: they stop at y = 50, behind the body.
    s.parts.push_back({stroked(shackle, 11, false), Role::Metal});
    s.parts.push_back({roundedBox(14, 44, 72, 50, 9), Role::Gold});
    s.parts.push_back(
        {disk(50, 62, 8).united(polygon({{45, 64}, {55, 64}, {58, 82}, {42, 82}})), Role::Ink});
    return s;
}

Symbol eye() {
    Symbol s{{}, kBlue, {}};
    QPainterPath almond(QPointF(3, 50));
    // A quadratic curve rises only halfway to its control point: from 50 towards 2 the lid peaks
    // at y = 26. The iris, from 28 to 72, just fits between the lids.
    almond.quadTo(50, 2, 97, 50);
    almond.quadTo(50, 98, 3, 50);
    s.parts.push_back({almond, Role::Paper});
    s.parts.push_back({disk(50, 50, 22).intersected(almond), Role::Main});
    s.parts.push_back({disk(50, 50, 10), Role::Ink});
    s.parts.push_back({disk(57, 43, 4.5), Role::Paper, true});
    return s;
}

// A window with an arrow out of its corner (outwards) or into it.
Symbol windowArrow(bool outwards) {
    Symbol s{{}, kBlue, kGreen};
    s.parts.push_back({box(6, 30, 64, 62), Role::Paper});
    s.parts.push_back({box(6, 30, 64, 15), Role::Main});
    const QPointF corner(95, 5);
    const QPointF inner(42, 58);
    // Both directions use the same two points and sizes; only the end that carries the head
    // changes. The arrow comes last and lies over the window.
    s.parts.push_back(
        {outwards ? arrow(inner, corner, 15, 38, 32) : arrow(corner, inner, 15, 38, 32),
         Role::Second});
    return s;
}

Symbol passwordField() {
    Symbol s{{}, kBlue, {}};
    s.parts.push_back({roundedBox(2, 26, 96, 48, 10), Role::Main});
    QPainterPath stars;
    for (const double x : {24.0, 50.0, 76.0})
        stars.addPath(asterisk(x, 50, 12, 6.5));
    s.parts.push_back({stars.simplified(), Role::Paper, true});
    return s;
}

Symbol questionMark() {
    Symbol s{{}, kBlue, {}};
    s.parts.push_back({disk(50, 50, 45), Role::Main});
    QPainterPath hook(QPointF(34, 38));
    hook.cubicTo(34, 16, 66, 16, 66, 36);
    hook.cubicTo(66, 50, 50, 50, 50, 62);
    // The round end of the hook reaches y = 68 and the dot starts at 70.5, so a narrow gap remains
    // between them.
    s.parts.push_back({stroked(hook, 12).united(disk(50, 78, 7.5)), Role::Paper, true});
    return s;
}

Symbol noteWithClip() {
    Symbol s{{}, kBlue, {}};
    s.parts.push_back({polygon({{18, 14}, {68, 14}, {84, 30}, {84, 94}, {18, 94}}), Role::Paper});
    s.parts.push_back({polygon({{68, 14}, {68, 30}, {84, 30}}), Role::Metal});
    QPainterPath lines;
    for (const double y : {48.0, 60.0, 72.0, 84.0})
        lines.addPath(line({46, y}, {74, y}));
    // Lengthens the lowest line to the left. The others start at 46 to clear the clip, which ends
    // above y = 70.
    lines.addPath(line({30, 84}, {74, 84}));
    s.parts.push_back({stroked(lines, 5), Role::Main, true});
    // One wire: inner loop, right side, bottom turn, outer loop.
    QPainterPath wire(QPointF(30, 42));
    // Each arc begins where the line before it ends, so the wire is one unbroken path; moving a
    // point means moving the arc beside it as well.
    wire.lineTo(30, 20);
    wire.arcTo(30, 14, 10, 12, 180, -180);
    wire.lineTo(40, 56);
    wire.arcTo(22, 46, 18, 20, 0, -180);
    wire.lineTo(22, 12);
    wire.arcTo(22, 2, 22, 20, 180, -180);
    wire.lineTo(44, 40);
    s.parts.push_back({stroked(wire, 5.5), Role::Ink});
    return s;
}

Symbol person() {
    Symbol s{{}, kGreen, kSkin};
    QPainterPath shoulders(QPointF(10, 96));
    shoulders.cubicTo(10, 62, 28, 54, 50, 54);
    shoulders.cubicTo(72, 54, 90, 62, 90, 96);
    shoulders.closeSubpath();
    s.parts.push_back({shoulders, Role::Main});
    s.parts.push_back({disk(50, 30, 21), Role::Second});
    return s;
}

Symbol bullseye() {
    Symbol s{{}, kRed, {}};
    // The two rings cover radii 26 to 37 and 4 to 15, so the red shows as an outer band, a middle
    // band, both 11 wide like the rings, and a centre of radius 4.
    s.parts.push_back({disk(50, 50, 48), Role::Main});
    s.parts.push_back({ring(50, 50, 37, 11), Role::Paper});
    s.parts.push_back({ring(50, 50, 15, 11), Role::Paper});
    return s;
}

// A tray with an arrow leaving it upwards (export) or dropping into it.
Symbol trayArrow(bool out) {
    Symbol s{{}, out ? kGreen : kBlue, kBrown};
    QPainterPath tray =
        polygon({{8, 50}, {26, 50}, {26, 76}, {74, 76}, {74, 50}, {92, 50}, {92, 90}, {8, 90}});
    s.parts.push_back({tray, Role::Second});
    // In both directions the arrow's lower end lies in the tray's floor, between y = 76 and 90, so
    // the two parts read as connected.
    s.parts.push_back(
        {out ? arrow({50, 82}, {50, 2}, 24, 60, 36) : arrow({50, 2}, {50, 84}, 24, 60, 36),
         Role::Main});
    return s;
}

}  // namespace

Symbol styleSymbol(std::string_view base) {
    // Holds builders rather than finished symbols, so each call makes a new one. The lambdas fix
    // the flag where two names share a builder.
    static const std::map<std::string, std::function<Symbol()>, std::less<>> symbols = {
        {"exporticon", [] { return trayArrow(true); }},
        {"importicon", [] { return trayArrow(false); }},
        {"target", bullseye},
        {"upaddservice", [] { return plusMinusBadge(true); }},
        {"upeditservice", pencil},
        {"upgeneratepassword", die},
        {"upgoweb", globe},
        {"upkeys", keys},
        {"uplockbig", padlock},
        {"uplook", eye},
        {"upmaximize2", [] { return windowArrow(true); }},
        {"upminimize2", [] { return windowArrow(false); }},
        {"uporganizeservice", folders},
        {"uppasswordbig", passwordField},
        {"uppasswordhelp", questionMark},
        {"upremoveservice", [] { return plusMinusBadge(false); }},
        {"uptextclip", noteWithClip},
        {"upuserbig", person},
    };
    const auto found = symbols.find(base);
    if (found == symbols.end()) throw std::invalid_argument("no symbol for " + std::string(base));
    return found->second();
}

Symbol folderSymbol(bool highlighted) {
    Symbol s{{}, highlighted ? QColor(96, 168, 246) : kYellow, {}};
    s.parts.push_back({folderShape(2, 10, 96, 80), Role::Main});
    // The pale front flap is pushed last, so it covers the lower part of the folder and makes it
    // look open.
    if (highlighted)
        s.parts.push_back({polygon({{2, 94}, {18, 44}, {98, 44}, {86, 94}}), Role::Paper});
    return s;
}

Symbol bookmarkSymbol() {
    Symbol s{{}, kRed, {}};
    // The point (50, 70) cuts the notch into the lower edge of the ribbon.
    s.parts.push_back({polygon({{22, 4}, {78, 4}, {78, 96}, {50, 70}, {22, 96}}), Role::Main});
    return s;
}

Symbol keySymbol() {
    // Stouter than the keys of the buttons: it is read at 16 x 16.
    Symbol s{{}, kYellow, {}};
    // At 16 pixels a unit is 0.148 pixel, so the shaft of 18 comes to about 2.7 pixels, where the
    // 12 of keyShape would give 1.8.
    QPainterPath key = ring(26, 50, 23, 14);
    key = key.united(box(45, 41, 53, 18));
    key = key.united(box(72, 57, 10, 20));
    key = key.united(box(88, 57, 10, 15));
    s.parts.push_back({key, Role::Gold});
    return s;
}

Symbol warningSymbol() {
    Symbol s{{}, kYellow, {}};
    QPainterPath triangle(QPointF(50, 4));
    triangle.lineTo(97, 92);
    triangle.lineTo(3, 92);
    triangle.closeSubpath();
    // The stroke adds 3 units all round and rounds the corners, taking the base from x = 0 to 100;
    // uniting it with the triangle fills the middle.
    s.parts.push_back({stroked(triangle, 6).united(triangle), Role::Main});
    s.parts.push_back(
        {polygon({{43, 30}, {57, 30}, {54, 64}, {46, 64}}).united(disk(50, 77, 7)), Role::Ink});
    return s;
}

}  // namespace pictures
