#include "styles/button_style_reader.h"

#include <climits>
#include <set>

#include "framework/event_loop.h"
#include "framework/png_reader.h"
#include "framework/text.h"
#include "styles/button_styles.h"

namespace Styles {
namespace {

constexpr int64_t kByteLimit = 50000;  // a file of exactly this size is too large
constexpr int64_t kLongestName = 50;

// A required file's name states its size: of its last nine characters
// ("26x27.png") the first five, split at "x". 0 for what reads as no size.
fw::PictureSize sizeInName(const std::string& name) {
    const std::string digits = fw::left(fw::right(name, 9), 5);
    const auto number = [](const std::string& text) {
        const double value = fw::val(text);
        return value >= 1 && value <= INT_MAX ? static_cast<int>(value) : 0;
    };
    return {number(fw::nthField(digits, "x", 1)), number(fw::nthField(digits, "x", 2))};
}

struct Candidate {
    ButtonStyleDict pictures;
    std::set<std::string> wrongSize;  // required names, as the table spells them
};

Candidate emptyCandidate() {
    Candidate candidate;
    for (const std::string& name : requiredButtonFiles())
        candidate.pictures.set(name, fw::Picture());
    return candidate;
}

// The key as the table spells it; the file's own name may differ in case.
std::string requiredSpelling(const std::string& name) {
    for (const std::string& required : requiredButtonFiles())
        if (fw::equalsCI(required, name)) return required;
    return name;
}

void readFolder(const fw::FolderItem& folder, const fw::PngReader& reader, Candidate& candidate) {
    for (const fw::FolderItem& entry : folder.items()) {
        fw::yieldToEventLoop();
        if (!entry.exists()) continue;  // a broken link
        const std::string name = entry.name();
        if (fw::len(name) > kLongestName) continue;
        if (!candidate.pictures.hasKey(name)) continue;
        // A name that states no size matches no picture: the wrong size.
        fw::PngReader::Result read = reader.open(entry, sizeInName(name));
        if (read.outcome == fw::PngReader::Outcome::WrongSize)
            candidate.wrongSize.insert(requiredSpelling(name));
        if (read.outcome != fw::PngReader::Outcome::Picture) continue;
        read.picture.setTransparent(true);
        candidate.pictures.set(name, read.picture);
    }
}

bool isComplete(const Candidate& candidate) {
    for (const std::string& name : requiredButtonFiles())
        if (candidate.pictures.value(name).isNull()) return false;
    return true;
}

void reportMissing(const Candidate& candidate,
                   const std::function<void(const std::string&)>& report) {
    for (const std::string& name : requiredButtonFiles()) {
        if (!candidate.pictures.value(name).isNull()) continue;
        if (candidate.wrongSize.count(name))
            report("Required button PNG file '" + name + "' was not the correct hori x vert size.");
        else
            report("Required button PNG file '" + name + "' not found.");
    }
}

}  // namespace

void readButtonStyles(const fw::FolderItem& buttonSets,
                      const std::function<void(const std::string&)>& report) {
    const fw::PngReader reader(kByteLimit);
    if (!buttonSets.isSet() || !buttonSets.exists()) return;
    for (const fw::FolderItem& entry : buttonSets.items()) {
        fw::yieldToEventLoop();
        if (!entry.exists() || !entry.isDirectory()) continue;
        Candidate candidate = emptyCandidate();
        bool readable = true;
        try {
            readFolder(entry, reader, candidate);
        } catch (const fw::FileError&) {
            // One folder that cannot be read must not keep the others out.
            readable = false;
        }
        if (readable && isComplete(candidate)) {
            buttonStyleDicts.push_back(std::move(candidate.pictures));
            buttonStyleNames.push_back(entry.name());
            continue;
        }
        reportMissing(candidate, report);
    }
}

}  // namespace Styles
