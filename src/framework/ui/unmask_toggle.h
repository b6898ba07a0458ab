// The unmask button beside a password field: a press shows the field's text
// until its timer runs out, a press while it shows masks it again at once.
// Decided by the timer, not by the field.
#pragma once

#include "framework/timer.h"
#include "framework/ui/text_field.h"

namespace fw::ui {

// The field masked again, as the timer's end leaves it.
void maskAgain(TextField& field);

void pressUnmask(TextField& field, fw::Timer& timer);

}  // namespace fw::ui
