// What the organiser changes in the service store, apart from any control:
// moving dropped services, renaming and merging categories and the two
// subcategory levels (with the distribution jobs' category lists), turning a
// web bookmark into a tombstone, and the selected service's detail lines.
// Every change of one gesture gives its services one update stamp. Names
// compare without regard to letter case.
#pragma once

#include <optional>
#include <string>

namespace Organiser {

// --- Drops ---
// The values a drop gives: a category (its subcategory emptied unless it is
// "Bookmark"), or a subcategory value, the category unchanged.
struct DropValues {
    enum class Target { Category, Subcategory } target = Target::Category;
    std::string category;
    std::string subcategory;
};

// Each TAB-separated piece of the drag text that names a live service moves
// that service (the live one of the name, never a tombstone; other pieces
// are skipped). Answers how many moved.
int applyDrop(const std::string& dragText, const DropValues& values);

// --- Renames and merges ---
// The current time in whole seconds, as stored.
std::string updateStamp();

// categoryList holds the name (letter case aside).
bool categoryListed(const std::string& name);
// Some service of the category has that first level; of that category and
// first level, that second level.
bool firstLevelExists(const std::string& category, const std::string& name);
bool secondLevelExists(const std::string& category, const std::string& firstLevel,
                       const std::string& name);

// The category old becomes newName in categoryList (removed there when
// merging into an existing newName) and in every service of it, when
// categoryList holds old; answers whether it did (a name only the organiser
// added changes nothing).
bool renameCategory(const std::string& old, const std::string& newName, bool merge);
// In every job's TAB-joined category list, the entry old becomes newName.
void renameJobCategory(const std::string& old, const std::string& newName);
// In the category: the first level old becomes newName, second levels kept.
void renameFirstLevel(const std::string& category, const std::string& old,
                      const std::string& newName);
// In the category and first level: the second level old becomes newName.
void renameSecondLevel(const std::string& category, const std::string& firstLevel,
                       const std::string& old, const std::string& newName);

// --- The selected service ---
// The first live service of that name; -1 when none (a name only a
// tombstone holds names none).
int liveServiceNamed(const std::string& name);
// Category, "/" and the subcategory value.
std::string categoryDetailText(int index);
// The address as the link line shows it: unchanged with "http://" or
// "https://" in front, empty for none, else "http://" put in front.
std::string linkDetailText(const std::string& address);
// "-" for no use, else the long date of the stored second.
std::string lastUseDetailText(const std::string& lastUse);

}  // namespace Organiser
