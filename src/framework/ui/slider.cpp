/*
 * Sets up a horizontal slider from 0 to 100; setting the value it already has raises nothing.
 */
#include "framework/ui/slider.h"

namespace fw::ui {

Slider::Slider(Container& parent)
    : Control(parent, new QSlider(Qt::Horizontal, parent.containerWidget())) {
    slider()->setRange(0, 100);
    QObject::connect(slider(), &QSlider::valueChanged, connectionContext(),
                     [this] { raise(ValueChanged); });
}

}  // namespace fw::ui
