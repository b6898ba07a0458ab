// The single pictures: the maker's logo, the program icon (a vault with a
// key) and the splash picture (a steel safe). Each fills a white picture.
#pragma once

#include <QImage>

namespace pictures {

void drawMakersLogo(QImage& picture);
void drawProgramIcon(QImage& picture);
void drawSteelSafe(QImage& picture);

}  // namespace pictures
