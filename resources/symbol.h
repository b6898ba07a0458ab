// A symbol: filled parts in design units (100 x 100), each with a role that
// every look turns into its own colours.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <vector>

namespace pictures {

enum class Role {
    Main,    // the symbol's own colour
    Second,  // its second colour
    Paper,   // pale areas: paper, sclera, signs on a coloured ground
    Ink,     // dark details
    Metal,   // steel and silver
    Gold,    // brass and gold
};

struct Part {
    QPainterPath path;
    Role role;
    // A fine mark on another part (grid lines, a sign, a glint): filled
    // without an outline of its own, which would swamp it at button size.
    bool detail = false;
};

struct Symbol {
    std::vector<Part> parts;
    // The saturated colours that the flat look gives Main and Second.
    QColor main;
    QColor second;
};

}  // namespace pictures
