/*
 * Turns picture names into shared pictures that are loaded on demand. Two macro lists generate the
 * index enum, the name table and one accessor per item, so one enum value indexes both the names
 * and the slots. The accessors and the look-ups by name all end in request, which returns a filled
 * slot or reads the file into it. pictureItemName goes the other way, from a held picture back to
 * its name.
 */
#include "styles/picture_items.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "framework/executable_file.h"
#include "framework/picture_file.h"
#include "framework/text.h"

namespace PictureItems {
namespace {

// clang-format off
enum Item : size_t {
// The three variants must stand in the same order here as in CX_STYLE_NAMES, because these values
// index kNames. A swap in one place alone would load another style's file.
#define CX_STYLE_INDEXES(base) k_##base##mac, k_##base, k_##base##sketch,
    CX_STYLE_PICTURE_BASES(CX_STYLE_INDEXES)
#undef CX_STYLE_INDEXES
#define CX_SINGLE_INDEX(name) k_##name,
    CX_SINGLE_PICTURE_ITEMS(CX_SINGLE_INDEX)
#undef CX_SINGLE_INDEX
    kItemCount
};
// 18 bases times 3 variants plus 22 single items; a changed list stops the build here.
static_assert(kItemCount == 76);

// Each item's name; its file is the name followed by ".png".
constexpr std::array<std::string_view, kItemCount> kNames{
#define CX_STYLE_NAMES(base) #base "mac", #base, #base "sketch",
    CX_STYLE_PICTURE_BASES(CX_STYLE_NAMES)
#undef CX_STYLE_NAMES
#define CX_SINGLE_NAME(name) #name,
    CX_SINGLE_PICTURE_ITEMS(CX_SINGLE_NAME)
#undef CX_SINGLE_NAME
};

constexpr std::array<std::string_view, 18> kStyleBases{
#define CX_BASE_NAME(base) #base,
    CX_STYLE_PICTURE_BASES(CX_BASE_NAME)
#undef CX_BASE_NAME
};
// clang-format on

// One slot per item: empty until its file is opened, then held for the run.
std::array<fw::Picture, kItemCount>& slots() {
    // Constructed on first use, so a request made during static initialization already finds the
    // slots.
    static std::array<fw::Picture, kItemCount> held;
    return held;
}

fw::Picture request(Item item) {
    fw::Picture& slot = slots()[item];
    // A held picture returns before the folder is looked up, so only a request for an empty slot
    // can throw.
    if (!slot.isNull()) return slot;
    const fw::FolderItem folder = resourcesFolder();
    if (folder.isSet()) {
        const std::string fileName = std::string(kNames[item]) + ".png";
        const fw::FolderItem file = folder.child(fileName);
        if (!file.isSet()) throw fw::NilObjectError("No item " + fileName + " in " + folder.path());
        slot = fw::openPicture(file);
        if (item == k_quillonsoftwarelg && !slot.isNull()) slot.setTransparent(true);
    }
    return slot;
}

std::optional<Item> itemNamed(std::string_view name) {
    for (size_t i = 0; i < kItemCount; ++i)
        if (kNames[i] == name) return static_cast<Item>(i);
    return std::nullopt;
}

}  // namespace

#define CX_DEFINE_STYLE_ITEMS(base)       \
    fw::Picture base##mac() {             \
        return request(k_##base##mac);    \
    }                                     \
    fw::Picture base() {                  \
        return request(k_##base);         \
    }                                     \
    fw::Picture base##sketch() {          \
        return request(k_##base##sketch); \
    }
CX_STYLE_PICTURE_BASES(CX_DEFINE_STYLE_ITEMS)
#undef CX_DEFINE_STYLE_ITEMS

#define CX_DEFINE_SINGLE_ITEM(name) \
    fw::Picture name() {            \
        return request(k_##name);   \
    }
CX_SINGLE_PICTURE_ITEMS(CX_DEFINE_SINGLE_ITEM)
#undef CX_DEFINE_SINGLE_ITEM

fw::Picture pictureItem(const std::string& name) {
    std::string_view itemName = name;
    // "upkeys.png" becomes "upkeys", while a bare ".png" is kept whole and then matches no item.
    if (itemName.size() > 4 && itemName.substr(itemName.size() - 4) == ".png")
        itemName.remove_suffix(4);
    const std::optional<Item> item = itemNamed(itemName);
    return item ? request(*item) : fw::Picture();
}

fw::Picture styleItem(const std::string& baseName, const std::string& builtInStyle) {
    // Only a bare base name passes. Without this test "stateall" with "WinXP" would return a
    // single item that belongs to no style.
    bool isBase = false;
    for (std::string_view base : kStyleBases)
        isBase = isBase || base == baseName;
    if (!isBase) return {};
    if (fw::equalsCI(builtInStyle, "Aqua")) return pictureItem(baseName + "mac");
    if (fw::equalsCI(builtInStyle, "Sketch")) return pictureItem(baseName + "sketch");
    if (fw::equalsCI(builtInStyle, "WinXP")) return pictureItem(baseName);
    return {};
}

std::string pictureItemName(const fw::Picture& picture) {
    if (picture.isNull()) return "";
    // Compares identity, not pixels: an identical image opened elsewhere has no name here.
    for (size_t i = 0; i < kItemCount; ++i)
        if (slots()[i].impl() == picture.impl()) return std::string(kNames[i]);
    return "";
}

// For "/opt/cx/bin/cx" this gives "/opt/cx/Resources".
fw::FolderItem resourcesFolder() {
    const fw::FolderItem executable = fw::executableFile();
    if (!executable.isSet()) throw fw::NilObjectError("The program's executable file is unknown");
    const fw::FolderItem executableFolder = executable.parent();
    if (!executableFolder.isSet()) throw fw::NilObjectError("No folder holds " + executable.path());
    const fw::FolderItem above = executableFolder.parent();
    if (!above.isSet()) throw fw::NilObjectError("No folder holds " + executableFolder.path());
    return above.child("Resources");
}

void forgetForTesting() {
    slots().fill(fw::Picture());
}

}  // namespace PictureItems
