// The framework's picture: a bitmap with a colour depth, drawn into and read
// back pixel by pixel. Copies share one bitmap, as the framework's picture
// objects did; copy() makes a separate one. A transparent picture leaves its
// white pixels undrawn, wherever it is drawn or shown.
#pragma once

#include <cstdint>
#include <memory>

namespace fw {

struct Color {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Color& other) const = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};

class Picture {
public:
    // No picture.
    Picture();
    // A picture of that size at depth bits per pixel (16, 24 or 32; 0 for
    // one with its own transparency), filled white (0: fully transparent).
    // isNull() when it cannot be made.
    Picture(int width, int height, int depth = 32);

    bool isNull() const;
    int width() const;
    int height() const;
    int depth() const;

    bool transparent() const;
    void setTransparent(bool whiteIsTransparent);

    // White outside the picture and for no picture.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color color);
    void fillRect(int x, int y, int width, int height, Color color);
    // Draws source at (x, y) at its own size.
    void drawPicture(const Picture& source, int x, int y);
    Picture copy() const;

    struct Impl;
    const std::shared_ptr<Impl>& impl() const { return impl_; }
    explicit Picture(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace fw
