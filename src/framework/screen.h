// The main screen: the area windows may take (without panels and docks) and
// its colour depth in bits per pixel.
#pragma once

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
inline int screenDepth() {
    return screen().depth();
}

}  // namespace fw
