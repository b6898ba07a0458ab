// Making the running program the front application, after a drop on one of
// its drop boxes or when its floater hands over to the main window.
#pragma once

namespace Module1 {

// Raises and activates this program's own front window. It acts on no other
// process. On a failure: the error box "Module1.bringCXProcessToFront"
// (through msgboxException).
void bringCXProcessToFront();

}  // namespace Module1
