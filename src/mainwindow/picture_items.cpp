/*
 * Hands out one blank picture per name and finds the name again by comparing picture identity,
 * since the blanks all look alike.
 */
#include "mainwindow/picture_items.h"

#include <map>

namespace MainWindowLook {
namespace {

constexpr int kStatePictureSize = 9;

std::map<std::string, fw::Picture>& items() {
    static std::map<std::string, fw::Picture> pictures;
    return pictures;
}

}  // namespace

// The reference stays valid as names are added, because std::map never moves its entries.
const fw::Picture& pictureItem(const std::string& name) {
    auto [it, made] = items().try_emplace(name);
    if (made) it->second = fw::Picture(kStatePictureSize, kStatePictureSize);
    return it->second;
}

std::string pictureItemName(const fw::Picture& picture) {
    if (picture.isNull()) return "";
    for (const auto& [name, item] : items())
        if (item.impl() == picture.impl()) return name;
    return "";
}

}  // namespace MainWindowLook
