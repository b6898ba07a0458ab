/*
 * Builds the list of pictures once and paints single entries of it on request. A table of base
 * names gives three pictures each, one per look, and the backdrops, small icons and emblems follow
 * one by one. Each entry holds a closure that runs only when render calls it, long after build has
 * returned, so closures keep copies or pointers to string literals. Where a drawing takes a seed
 * here, it comes from the item name, so renaming an item can change its pixels.
 */
#include "catalogue.h"

#include <QPainter>

#include "emblems.h"
#include "looks.h"
#include "noise.h"
#include "state_icons.h"
#include "symbols.h"
#include "textures.h"

namespace pictures {
namespace {

// Window sizes the backdrops and single pictures fill.
constexpr int kMainWindowWidth = 395;
constexpr int kMainWindowHeight = 275;
constexpr int kFloaterWidth = 395;
// As wide as the main window but only a strip, so it gets a marble of its own with its own seed,
// not a cut from the large one.
constexpr int kFloaterHeight = 64;

// One row makes three pictures. The name also picks the symbol through styleSymbol, so a new row
// needs a symbol known there.
struct StyleBase {
    const char* name;
    int width;
    int height;
};

// Each base picture fits its control with a pixel to spare: 31 for the
// 32 x 32 buttons, 25 for the 26 x 26 ones; the drop box is 26 x 27.
constexpr StyleBase kStyleBases[] = {
    {"exporticon", 16, 16},
    {"importicon", 16, 16},
    {"target", 26, 27},
    {"upaddservice", 31, 31},
    {"upeditservice", 31, 31},
    {"upgeneratepassword", 25, 25},
    {"upgoweb", 25, 25},
    {"upkeys", 31, 31},
    {"uplockbig", 25, 25},
    {"uplook", 25, 25},
    {"upmaximize2", 25, 25},
    {"upminimize2", 25, 25},
    {"uporganizeservice", 31, 31},
    {"uppasswordbig", 25, 25},
    {"uppasswordhelp", 25, 25},
    {"upremoveservice", 31, 31},
    {"uptextclip", 25, 25},
    {"upuserbig", 25, 25},
};

// Each string serves both as the item name and as the key given to stateIcon.
constexpr const char* kStateIcons[] = {
    "stateall",      "statelogin",    "statebookmark",     "statetextclip2",  "stateothers",
    "statealphabet", "statemostused", "staterecentlyused", "statesubcatnone", "statesubcatset",
};

// Draws unscaled from the upper left corner: a larger image is cut off, a smaller one leaves white
// at the right and bottom.
void copyInto(QImage& picture, const QImage& drawn) {
    QPainter p(&picture);
    p.drawImage(0, 0, drawn);
}

// Takes a plain function pointer, so only lambdas without captures fit. The name is kept as a
// pointer until drawing and must therefore be a literal.
std::function<void(QImage&)> symbolIn(Symbol (*make)(), Look look, const char* name) {
    return [=](QImage& picture) { drawSymbol(picture, make(), look, seedOf(name)); };
}

std::vector<PictureSpec> build() {
    std::vector<PictureSpec> all;
    for (const StyleBase& base : kStyleBases) {
        const std::string name = base.name;
        const struct {
            const char* suffix;
            Look look;
        } looks[] = {{"mac", Look::Aqua}, {"", Look::WinXP}, {"sketch", Look::Sketch}};
        for (const auto& look : looks) {
            // "upkeys" gives "upkeysmac", "upkeys" and "upkeyssketch". The symbol is chosen by the
            // base name, the seed by the full one.
            const std::string item = name + look.suffix;
            // The capture copies name, item and the look itself, all of which are gone when the
            // closure runs.
            all.push_back({item, base.width, base.height, [=](QImage& picture) {
                               drawSymbol(picture, styleSymbol(name), look.look, seedOf(item));
                           }});
        }
    }
    all.push_back({"BrushedPlatinum", kMainWindowWidth, kMainWindowHeight, [](QImage& picture) {
                       copyInto(picture, brushedMetal(picture.width(), picture.height(),
                                                      seedOf("BrushedPlatinum")));
                   }});
    all.push_back({"WhiteMarble", kMainWindowWidth, kMainWindowHeight, [](QImage& picture) {
                       copyInto(picture, whiteMarble(picture.width(), picture.height(),
                                                     seedOf("WhiteMarble")));
                   }});
    all.push_back({"WhiteMarbleFW3", kFloaterWidth, kFloaterHeight, [](QImage& picture) {
                       copyInto(picture, whiteMarble(picture.width(), picture.height(),
                                                     seedOf("WhiteMarbleFW3")));
                   }});
    all.push_back({"foldericon", 16, 16,
                   symbolIn([] { return folderSymbol(false); }, Look::WinXP, "foldericon")});
    all.push_back(
        {"foldericonhighlight", 16, 16,
         symbolIn([] { return folderSymbol(true); }, Look::WinXP, "foldericonhighlight")});
    all.push_back({"iconbookmark", 16, 16, symbolIn(bookmarkSymbol, Look::WinXP, "iconbookmark")});
    // Borrows the symbol of the "uptextclip" button, drawn at 16 x 16 with its own seed.
    all.push_back(
        {"icontextclip", 16, 16,
         symbolIn([] { return styleSymbol("uptextclip"); }, Look::WinXP, "icontextclip")});
    all.push_back({"iconother", 16, 16, symbolIn(keySymbol, Look::WinXP, "iconother")});
    for (const char* state : kStateIcons)
        all.push_back(
            {state, 9, 9, [state](QImage& picture) { copyInto(picture, stateIcon(state)); }});
    all.push_back({"quillonsoftwarelg", 113, 23, drawMakersLogo});
    all.push_back({"cxiconnew", 64, 64, drawProgramIcon});
    all.push_back({"steelsafe", 160, 183, drawSteelSafe});
    all.push_back(
        {"importwarningicon", 16, 16, symbolIn(warningSymbol, Look::WinXP, "importwarningicon")});
    return all;
}

}  // namespace

// The list is never changed or freed before the program ends, so references to its entries may be
// kept.
const std::vector<PictureSpec>& catalogue() {
    static const std::vector<PictureSpec> all = build();
    return all;
}

QImage render(const PictureSpec& spec) {
    // A new QImage holds undefined pixels; the white fill must come before draw, which may leave
    // parts untouched and blends soft edges with what lies below.
    QImage picture(spec.width, spec.height, QImage::Format_RGB32);
    picture.fill(QColor(255, 255, 255));
    spec.draw(picture);
    return picture;
}

}  // namespace pictures
