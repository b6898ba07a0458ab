// Editing the selected entry: name, password and its popup, the unmask
// button, the schedule, the location by file or web address, the categories
// and the enable check box. Every change goes into the working copy at once,
// but the name, which is stored when its editing ends; while the window
// fills its own controls (LoadingControls) nothing is stored.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QTimer>
#include <functional>

#include "distribution/auto_distribution_dialog.h"
#include "distribution/job_table.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/ui/handler_guard.h"
#include "framework/ui/unmask_toggle.h"
#include "store/preferences_state.h"
#include "store/store_state.h"
#include "util/file_types.h"
#include "util/key_utils.h"

namespace {

// The popup's presses and releases. A press that opens the list is released
// inside the list, so its release is told once the list has closed, after
// the row chosen there has been reported.
class PopupPressFilter final : public QObject {
public:
    PopupPressFilter(QComboBox* combo, std::function<void(QPoint)> onPress,
                     std::function<void(QPoint)> onRelease)
        : QObject(combo),
          combo_(combo),
          onPress_(std::move(onPress)),
          onRelease_(std::move(onRelease)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (watched != combo_ || !combo_->isEnabled()) break;
                pressed_ = true;
                onPress_(static_cast<QMouseEvent*>(event)->position().toPoint());
                break;
            case QEvent::MouseButtonRelease:
                if (watched != combo_ || !pressed_ || combo_->view()->isVisible()) break;
                pressed_ = false;
                onRelease_(static_cast<QMouseEvent*>(event)->position().toPoint());
                break;
            case QEvent::Hide:
                if (watched == combo_ || !pressed_) break;
                pressed_ = false;
                QTimer::singleShot(0, this, [this] { onRelease_(QPoint()); });
                break;
            default:
                break;
        }
        return false;
    }

private:
    QComboBox* combo_;
    std::function<void(QPoint)> onPress_;
    std::function<void(QPoint)> onRelease_;
    bool pressed_ = false;
};

constexpr int kMinimumPeriod = 10;

// The schedule of the minutes typed: fewer than the minimum (none included)
// run at the minimum; the digits are kept as typed otherwise.
std::string everyMinutes(const std::string& typed) {
    return "Every " + (fw::val(typed) < kMinimumPeriod ? std::to_string(kMinimumPeriod) : typed);
}

}  // namespace

void AutoDistributionDialog::bindPopupPresses() {
    QComboBox* combo = AutoDistPasswordPopupMenu.combo();
    auto* filter = new PopupPressFilter(
        combo,
        [this](QPoint at) {
            fw::ui::runHandler("AutoDistributionDialog.AutoDistPasswordPopupMenu_MouseDown",
                               [&] { return AutoDistPasswordPopupMenu_MouseDown(at.x(), at.y()); });
        },
        [this](QPoint at) {
            fw::ui::runHandler("AutoDistributionDialog.AutoDistPasswordPopupMenu_MouseUp",
                               [&] { return AutoDistPasswordPopupMenu_MouseUp(at.x(), at.y()); });
        });
    combo->installEventFilter(filter);
    combo->view()->window()->installEventFilter(filter);
}

// --- Name and password ---

// Why entry may not take name; empty when it may.
std::string AutoDistributionDialog::nameRefusal(const std::string& name, int entry) const {
    if (name.empty()) return "Error: Importers and exporters need a name.";
    for (size_t i = 0; i < AIEDImportExportName.size(); ++i)
        if (static_cast<int>(i) != entry && fw::equalsCI(name, AIEDImportExportName[i]))
            return "Error: Another importer or exporter has this name.";
    const std::string prefix = Distribution::engineJobPrefix(name);
    if (!prefix.empty()) return "Error: Names may not begin with '" + prefix + "'.";
    return {};
}

// The whole name is checked, never key by key: a name may pass through a
// refused one as it is typed ("Team" on the way to "Team 2").
bool AutoDistributionDialog::commitName() {
    if (!isEntry(namedEntry_)) return true;
    const std::string name = NameField.Text();
    const std::string kept = AIEDImportExportName[namedEntry_];
    if (name == kept) return true;
    const std::string refusal = nameRefusal(name, namedEntry_);
    if (!refusal.empty()) {
        LoadingControls = true;
        NameField.setText(kept);
        LoadingControls = false;
        StatusText.setText(refusal);
        shownNameRefusal_ = refusal;
        return false;
    }
    AIEDImportExportName[namedEntry_] = name;
    setListboxDescription(namedEntry_);
    if (!shownNameRefusal_.empty() && StatusText.Text() == shownNameRefusal_)
        StatusText.setText("");
    shownNameRefusal_.clear();
    nameRefusedOnWayToSave_ = false;
    return true;
}

void AutoDistributionDialog::NameField_LostFocus() {
    // A context menu over the field leaves the typing going on.
    if (NameField.lineEdit()->hasFocus()) return;
    // A press on Save takes the focus first: its refusal must keep the
    // window open as a refusal at Save does.
    if (!commitName() && QApplication::focusWidget() == SaveButton.widget())
        nameRefusedOnWayToSave_ = true;
}

void AutoDistributionDialog::MasterPasswordField_TextChange() {
    if (LoadingControls) return;
    const int entry = selectedEntry();
    if (entry < 0) return;
    AIEDImportExportPassword[entry] = MasterPasswordField.Text();
    setListboxDescription(entry);
}

bool AutoDistributionDialog::AutoDistPasswordPopupMenu_MouseDown(int /*x*/, int /*y*/) {
    isMouseHitAutoDistPopup = true;
    return false;
}

bool AutoDistributionDialog::AutoDistPasswordPopupMenu_MouseUp(int /*x*/, int /*y*/) {
    isMouseHitAutoDistPopup = false;
    return false;
}

// The rows are the live CXDistribution services: the password is taken from
// the live service of that name in that category, never from a namesake
// elsewhere or a tombstone.
void AutoDistributionDialog::AutoDistPasswordPopupMenu_Change() {
    if (!isMouseHitAutoDistPopup) return;
    isMouseHitAutoDistPopup = false;
    const std::string chosen = AutoDistPasswordPopupMenu.Text();
    for (size_t i = 0; i < Store::serviceNames.size(); ++i) {
        if (!fw::equalsCI(Store::serviceNames[i], chosen)) continue;
        if (!fw::equalsCI(Store::serviceCategories.at(i), "CXDistribution")) continue;
        if (fw::val(Store::serviceUpdateTimes.at(i)) <= 0) continue;
        MasterPasswordField.setText(Store::servicePasswords.at(i));
        return;
    }
}

void AutoDistributionDialog::UnmaskButton_Action() {
    fw::ui::pressUnmask(MasterPasswordField, DisplayPasswordTimer);
}

void AutoDistributionDialog::UnmaskButton_Open() {}

void AutoDistributionDialog::DisplayPasswordTimer_Action() {
    displayPWTimerAction();
}

// --- Schedule ---

void AutoDistributionDialog::storeSchedule(const std::string& every) {
    const int entry = selectedEntry();
    if (entry < 0) return;
    AIEDImportExportEvery[entry] = every;
    setListboxDescription(entry);
}

void AutoDistributionDialog::EveryChangeRadioButton_Action() {
    if (LoadingControls || !EveryChangeRadioButton.Value()) return;
    storeSchedule("OnEveryChange");
}

void AutoDistributionDialog::ManuallyRadioButton_Action() {
    if (LoadingControls || !ManuallyRadioButton.Value()) return;
    storeSchedule("Manually");
}

void AutoDistributionDialog::EveryMinutesRadioButton_Action() {
    if (LoadingControls || !EveryMinutesRadioButton.Value()) return;
    const int entry = selectedEntry();
    if (entry < 0) return;
    storeSchedule(everyMinutes(ImportExportPeriodField.Text()));
    // Minutes typed while another schedule was on may fall below the floor:
    // the field shows the minutes stored.
    LoadingControls = true;
    ImportExportPeriodField.setText(fw::nthField(AIEDImportExportEvery[entry], " ", 2));
    LoadingControls = false;
}

void AutoDistributionDialog::ImportExportPeriodField_TextChange() {
    if (LoadingControls || !EveryMinutesRadioButton.Value()) return;
    storeSchedule(everyMinutes(ImportExportPeriodField.Text()));
}

bool AutoDistributionDialog::ImportExportPeriodField_KeyDown(const std::string& key) {
    const bool digit = key.size() == 1 && key[0] >= '0' && key[0] <= '9';
    return !(digit || Module1::itsAControlKey(key));
}

// --- Location ---

void AutoDistributionDialog::clearLocation() {
    if (LoadingControls) return;
    const int entry = selectedEntry();
    if (entry < 0) return;
    ImportExportFilePathField.setText("");
    ImportURLField.setText("");
    AIEDImportExportFilePathURL[entry] = "";
}

void AutoDistributionDialog::SrcDstFilePathRadioButton_Action() {
    clearLocation();
}

void AutoDistributionDialog::SrcDstURLRadioButton_Action() {
    clearLocation();
}

void AutoDistributionDialog::SrcDstCXServerRadioButton_Action() {
    clearLocation();
}

void AutoDistributionDialog::storeWebAddress(const std::string& address) {
    if (LoadingControls) return;
    const int entry = selectedEntry();
    if (entry < 0) return;
    AIEDImportExportFilePathURL[entry] = "http://" + address;
    setListboxDescription(entry);
}

void AutoDistributionDialog::ImportURLField_TextChange() {
    storeWebAddress(ImportURLField.Text());
}

void AutoDistributionDialog::CXServerURLField_TextChange() {
    storeWebAddress(CXServerURLField.Text());
}

void AutoDistributionDialog::CXServerPortField_TextChange() {
    storeWebAddress(CXServerPortField.Text());
}

// The chosen file is never deleted here: an export replaces it whole when it
// runs, and a cancelled window leaves it as it was.
void AutoDistributionDialog::ExportPathSelectButton_Action() {
    const int entry = selectedEntry();
    if (entry < 0) return;
    fw::FileDialogOptions options;
    std::optional<fw::FolderItem> chosen;
    if (ExportMode) {
        options.defaultName = AIEDImportExportName[entry] + ".cxd";
        chosen = fw::dialogs().chooseFileToSave(options);
    } else {
        FileTypes::filterDialog(options, "CX_encrypted_dist");
        chosen = fw::dialogs().chooseFileToOpen(options);
    }
    if (!chosen || !chosen->isSet()) return;
    AIEDImportExportFilePathURL[entry] = Distribution::fileLocationText(*chosen);
    ImportExportFilePathField.setText(Distribution::folderItemPathText(*chosen));
    setListboxDescription(entry);
}

// --- Categories and the enable box ---

bool AutoDistributionDialog::CategoryListBox_CellClick(int /*row*/, int column, int /*x*/,
                                                       int /*y*/) {
    if (LoadingControls) return false;
    if (selectedEntry() >= 0 && column == 0) UpdateTimer.setMode(fw::Timer::Mode::Single);
    return false;
}

void AutoDistributionDialog::SetAllButton_Action() {
    setCategoryCheckboxes(true);
}

void AutoDistributionDialog::ClearAllButton_Action() {
    setCategoryCheckboxes(false);
}

void AutoDistributionDialog::EnableAutoDistributionCheckBox_Action() {
    Store::enableAutoDistribution = EnableAutoDistributionCheckBox.Value();
}
