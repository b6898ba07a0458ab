// The main screen: the area windows may take (without panels and docks) and
// its colour depth in bits per pixel.
#pragma once

#include <vector>

namespace fw {

struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class Screen {
public:
    virtual ~Screen() = default;
    virtual ScreenArea availableArea() = 0;
    // The areas of every screen, the main one first.
    virtual std::vector<ScreenArea> availableAreas() { return {availableArea()}; }
    // Bits per pixel as a bitmap stores them: a 24-bit X11 visual keeps each
    // pixel in 32 bits and reports 32.
    virtual int depth() = 0;
};

Screen& screen();
// Installs replacement (not owned; nullptr restores the main screen) and
// returns the previous one.
Screen* setScreen(Screen* replacement);

inline ScreenArea screenAvailableArea() {
    return screen().availableArea();
}
// Where a window whose frame is frame goes so that it lies wholly on a
// screen: where it is when it already lies within one of areas; else moved
// (never resized) into the area that holds most of it, the main one when
// none does. A window larger than the area keeps its top-left corner on it.
// A window never placed (placed false) is centred on the main area, as the
// window system would place it, wholly on it when it fits.
ScreenArea placeWhollyOnScreen(const ScreenArea& frame, bool placed,
                               const std::vector<ScreenArea>& areas);

inline int screenDepth() {
    return screen().depth();
}

}  // namespace fw
