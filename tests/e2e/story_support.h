// What every end-to-end story does around its steps: waiting for a window
// at its designed size, and keeping the pictures of a failed run.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/design_places.h"
#include "e2e/png_file.h"
#include "e2e/program_run.h"
#include "e2e/x_session.h"

namespace e2e {

// The windows a story passed through, in order, with what they showed.
using Pictures = std::vector<std::pair<std::string, RgbImage>>;

// The shown window titled title at its designed width, once it has settled;
// its picture is added to passed. Otherwise a test failure that names what,
// lists the windows shown and tells whether the program has ended.
std::optional<TopLevel> waitForDesignWindow(XSession& x, const std::string& title,
                                            DesignWindow design, const std::string& what,
                                            std::chrono::seconds bound, Pictures& passed,
                                            ProgramRun* run);

// Writes the pictures of a failed run into folder, numbered in their order,
// and one of the whole screen.
void keepPictures(const std::filesystem::path& folder, const Pictures& passed, XSession* x);

}  // namespace e2e
