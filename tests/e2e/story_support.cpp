#include "e2e/story_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iostream>

namespace e2e {

std::optional<TopLevel> waitForDesignWindow(XSession& x, const std::string& title,
                                            DesignWindow design, const std::string& what,
                                            std::chrono::seconds bound, Pictures& passed,
                                            ProgramRun* run) {
    using namespace std::chrono_literals;
    auto match = [&](const TopLevel& w) {
        return !w.overrideRedirect && w.title == title && w.width == design.width &&
               w.height >= design.height;
    };
    std::optional<TopLevel> found = x.waitForWindow(match, bound);
    if (found) found = x.waitUntilSettled(found->id, 2s);
    if (!found) {
        ADD_FAILURE() << what << " (\"" << title << "\", " << design.width
                      << " wide) did not appear within " << bound.count() << " s; shown:\n"
                      << x.describeShownWindows()
                      << (run && !run->running() ? "The program has ended.\n" : "");
        return std::nullopt;
    }
    passed.push_back({what, x.capture(found->id)});
    return found;
}

void keepPictures(const std::filesystem::path& folder, const Pictures& passed, XSession* x) {
    int n = 0;
    auto keep = [&](const std::string& what, const RgbImage& image) {
        std::string name = std::to_string(++n) + "-" + what + ".png";
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
        const std::filesystem::path path = folder / name;
        if (writePng(image, path.string())) std::cerr << "Picture: " << path.string() << "\n";
    };
    for (const auto& [what, image] : passed)
        keep(what, image);
    if (x && x->connected()) keep("screen at the failure", x->captureScreen());
}

}  // namespace e2e
