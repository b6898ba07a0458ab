// Every picture the programs carry: its item name, its size and how it is
// drawn.
#pragma once

#include <QImage>
#include <functional>
#include <string>
#include <vector>

namespace pictures {

struct PictureSpec {
    std::string name;  // the file is name + ".png"
    int width;
    int height;
    // Draws onto a picture of that size that is already pure white.
    std::function<void(QImage&)> draw;
};

const std::vector<PictureSpec>& catalogue();

// The picture of one entry, drawn on white.
QImage render(const PictureSpec& spec);

}  // namespace pictures
