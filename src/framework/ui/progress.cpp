#include "framework/ui/progress.h"

namespace fw::ui {

ProgressBar::ProgressBar(Container& parent)
    : Control(parent, new QProgressBar(parent.containerWidget())) {
    bar()->setRange(0, 100);
    bar()->setValue(0);
    bar()->setTextVisible(false);
}

ProgressWheel::ProgressWheel(Container& parent)
    : Control(parent, new QProgressBar(parent.containerWidget())) {
    // A range of 0 to 0 is Qt's busy indicator.
    auto* bar = static_cast<QProgressBar*>(widget());
    bar->setRange(0, 0);
    bar->setTextVisible(false);
}

}  // namespace fw::ui
