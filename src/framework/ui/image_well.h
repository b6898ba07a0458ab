// An image well: shows a picture, centred.
#pragma once

#include <QLabel>

#include "framework/picture.h"
#include "framework/ui/control.h"

namespace fw::ui {

class ImageWell : public Control {
public:
    explicit ImageWell(Container& parent);

    const Picture& Image() const { return image_; }
    void setImage(const Picture& image);

private:
    Picture image_;
};

}  // namespace fw::ui
