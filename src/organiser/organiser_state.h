// The organiser's program-wide answer: the merge question's.
#pragma once

namespace Organiser {

// Set by the merge question's Yes (true) and No (false); the organiser's
// renames clear it before they ask and read it once afterwards.
extern bool mergeCategoriesConfirmed;

}  // namespace Organiser
