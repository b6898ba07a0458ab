// State of the adding, editing and removing of services.
#pragma once

#include <cstdint>

namespace Editing {

// The add/edit window was opened by a drop, or a paste, on a drop box.
extern bool isAddFromDropBox;
// That drop box was the floater window's: closing the add/edit window goes
// back to the floater.
extern bool isAddFromFloater;
// The store index of the service the add/edit window edits; moved by Save
// when entries shift or a rename appends the service anew.
extern int32_t editServiceIndex;

}  // namespace Editing
