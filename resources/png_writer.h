// Writes a picture as an 8-bit RGB PNG with no time stamp or other varying
// chunk, so the same picture always gives the same bytes.
#pragma once

#include <QImage>
#include <string>

namespace pictures {

// False when the file cannot be written.
bool writePng(const QImage& picture, const std::string& path);

}  // namespace pictures
