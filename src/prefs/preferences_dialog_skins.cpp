// The skin menu (the backdrop of the main and floater windows) and the
// transparency slider (the opacity of the floater and login windows).
#include <optional>
#include <string>

#include "util/shell_state.h"
#include "delivery/floater_window.h"
#include "framework/picture_file.h"
#include "framework/text.h"
#include "framework/ui/window_backdrop.h"
#include "login/master_password_dialog.h"
#include "mainwindow/main_window.h"
#include "prefs/preferences_dialog.h"
#include "prefs/prefs_state.h"
#include "prefs/skin_files.h"
#include "store/preferences_state.h"
#include "styles/picture_items.h"

namespace {

constexpr int kBrushedPlatinumRow = 0;
constexpr int kWhiteMarbleRow = 1;
constexpr float kOpaqueSteps = 10;
constexpr int kPercentPerStep = 10;

void setBackdrops(const fw::Picture& main, const fw::Picture& floater) {
    fw::ui::setWindowBackdrop(MainWindow_ImplicitInstance(), main);
    fw::ui::setWindowBackdrop(FloaterWindow_ImplicitInstance(), floater);
}

bool skinsFolderHasItems() {
    const fw::FolderItem& folder = App::skinsFolder;
    return folder.isSet() && folder.isDirectory();
}

// The file of a custom skin: its ".pct" ending may be in any letter case.
std::optional<fw::FolderItem> skinFile(const std::string& skin) {
    if (!skinsFolderHasItems()) return std::nullopt;
    for (const fw::FolderItem& item : App::skinsFolder.items()) {
        if (item.isDirectory()) continue;
        if (Prefs::skinOfFile(item.name(), item.length()) == skin) return item;
    }
    return std::nullopt;
}

fw::Picture openSkin(const fw::FolderItem& file) {
    return fw::openPictureWithin(file, Prefs::kSkinFileByteLimit, Prefs::kSkinPixelLimit);
}

bool isBuiltInSkin(const std::string& skin) {
    return fw::equalsCI(skin, Prefs::kWhiteMarble) || fw::equalsCI(skin, Prefs::kBrushedPlatinum);
}

}  // namespace

void PreferencesDialog::buildSkinsMenu() {
    // Start-up runs this at every document event (an account switch too):
    // the custom rows of the last run go first, so none is listed twice.
    while (SkinMenu.ListCount() > Prefs::kBuiltInSkinRows)
        SkinMenu.RemoveRow(SkinMenu.ListCount() - 1);
    int selected = kBrushedPlatinumRow;
    if (skinsFolderHasItems()) {
        for (const fw::FolderItem& item : App::skinsFolder.items()) {
            if (item.isDirectory()) continue;
            const std::optional<std::string> skin = Prefs::skinOfFile(item.name(), item.length());
            if (!skin) continue;
            SkinMenu.AddRow(*skin);
            if (*skin == Store::skinName && !isBuiltInSkin(Store::skinName)) {
                const fw::Picture picture = openSkin(item);
                if (!picture.isNull()) {
                    setBackdrops(picture, picture);
                    selected = SkinMenu.ListCount() - 1;
                }
            }
        }
    }
    if (fw::equalsCI(Store::skinName, Prefs::kBrushedPlatinum)) {
        selected = kBrushedPlatinumRow;
    } else if (fw::equalsCI(Store::skinName, Prefs::kWhiteMarble)) {
        selected = kWhiteMarbleRow;
    }
    // The selection applies the skin; the row already selected raises no
    // change, and its skin must be applied all the same.
    if (SkinMenu.ListIndex() == selected) {
        SkinMenu_Change();
    } else {
        SkinMenu.setListIndex(selected);
    }
}

void PreferencesDialog::SkinMenu_Change() {
    const int row = SkinMenu.ListIndex();
    // Only the removal of the custom rows leaves none selected, and a row is
    // selected again at once.
    if (row < 0) return;
    setBackdrops({}, {});
    Prefs::customSkinPicture = fw::Picture();
    if (row == kBrushedPlatinumRow) {
        setBackdrops(PictureItems::BrushedPlatinum(), PictureItems::BrushedPlatinum());
        Store::skinName = SkinMenu.Text();
    } else if (row == kWhiteMarbleRow) {
        setBackdrops(PictureItems::WhiteMarble(), PictureItems::WhiteMarbleFW3());
        Store::skinName = SkinMenu.Text();
    } else if (const std::optional<fw::FolderItem> file = skinFile(SkinMenu.Text())) {
        Prefs::customSkinPicture = openSkin(*file);
        if (!Prefs::customSkinPicture.isNull()) {
            setBackdrops(Prefs::customSkinPicture, Prefs::customSkinPicture);
            Store::skinName = SkinMenu.Text();
        }
    }
}

void PreferencesDialog::TransparencySlider_ValueChanged() {
    const int value = TransparencySlider.Value();
    Store::windowTransparency = value;
    const float opacity = (kOpaqueSteps - static_cast<float>(value)) / kOpaqueSteps;
    FloaterWindow_ImplicitInstance().setOpacity(opacity);
    MasterPasswordDialog_ImplicitInstance().setOpacity(opacity);
    TransparencyTitleText.setText("Transparency: " + std::to_string(value * kPercentPerStep) + "%");
}
