/*
 * Backs a popup's combo box with a plain vector of strings, so that replacing the whole list is
 * one model reset. setServiceMenuRows puts the model in place if needed and hands it the new rows.
 * The readers go straight to that vector, and fall back to the popup's own List and ListCount
 * while another model is in use. The combo box's signals are blocked while models or rows are
 * swapped.
 */
#include "mainwindow/service_menu_model.h"

#include <QAbstractListModel>
#include <QSignalBlocker>

#include "framework/text.h"
#include "framework/ui/qt_text.h"

namespace MainWindowLook {
namespace {

// The role under which PopupMenu keeps a row's stored text.
constexpr int kStoredTextRole = Qt::UserRole + 1;

// Keeps one string per row and derives the shown text from it on each read, so the two cannot
// drift apart.
class ServiceMenuModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Rows are converted for Qt only when read: the popup asks for the few
    // it shows, not for all 10,000.
    void resetRows(std::vector<std::string> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        // A valid index has no negative row, so only the upper end is checked before the vector is
        // read.
        if (!index.isValid() || index.row() >= rowCount()) return {};
        const std::string& row = rows_[static_cast<size_t>(index.row())];
        if (role == Qt::DisplayRole || role == Qt::EditRole) return fw::ui::withoutMnemonics(row);
        if (role == kStoredTextRole) return fw::ui::toQt(row);
        return {};
    }

    // Only the stored text can be written. A write to the display or edit role reports success but
    // changes nothing; other roles are refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || index.row() >= rowCount()) return false;
        // The shown text always follows the stored one.
        if (role != kStoredTextRole) return role == Qt::DisplayRole || role == Qt::EditRole;
        rows_[static_cast<size_t>(index.row())] = fw::ui::fromQt(value.toString());
        emit dataChanged(index, index, {role});
        return true;
    }

    const std::vector<std::string>& rows() const { return rows_; }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // The combo box adds an item by making an empty row here and then writing its texts through
    // setData. A row equal to rowCount() appends.
    bool insertRows(int row, int count, const QModelIndex& parent) override {
        if (parent.isValid() || row < 0 || row > rowCount() || count <= 0) return false;
        beginInsertRows(parent, row, row + count - 1);
        rows_.insert(rows_.begin() + row, static_cast<size_t>(count), std::string());
        endInsertRows();
        return true;
    }

    bool removeRows(int row, int count, const QModelIndex& parent) override {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount()) return false;
        // The announced range includes its last row, while erase stops before its end: row 2 with
        // count 3 announces 2 to 4 and erases up to, but not including, 5.
        beginRemoveRows(parent, row, row + count - 1);
        rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
        endRemoveRows();
        return true;
    }

private:
    std::vector<std::string> rows_;
};

// Null while the popup has some other model; the functions below use this to choose their path.
ServiceMenuModel* modelOf(const fw::ui::PopupMenu& popup) {
    return dynamic_cast<ServiceMenuModel*>(popup.combo()->model());
}

}  // namespace

void useServiceMenuModel(fw::ui::PopupMenu& popup) {
    if (modelOf(popup) != nullptr) return;
    QComboBox* combo = popup.combo();
    const QSignalBlocker blocker(combo);
    // The combo box is the model's parent and so deletes it. Rows the popup held before are not
    // carried over.
    auto* model = new ServiceMenuModel(combo);
    combo->setModel(model);
    combo->setCurrentIndex(-1);
    // Measuring 10,000 rows for the popup's width would cost more than the
    // rebuild itself; the design fixes the size anyway.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void setServiceMenuRows(fw::ui::PopupMenu& popup, std::vector<std::string> rows) {
    useServiceMenuModel(popup);
    const QSignalBlocker blocker(popup.combo());
    modelOf(popup)->resetRows(std::move(rows));
    popup.combo()->setCurrentIndex(-1);
}

std::vector<std::string> serviceMenuRows(const fw::ui::PopupMenu& popup) {
    if (const ServiceMenuModel* model = modelOf(popup)) return model->rows();
    std::vector<std::string> rows;
    rows.reserve(static_cast<size_t>(popup.ListCount()));
    for (int row = 0; row < popup.ListCount(); ++row)
        rows.push_back(popup.List(row));
    return rows;
}

// A result of 0 means the first row, no match or an empty popup; a caller that must tell these
// apart has to check the row itself.
int serviceMenuRowOf(const fw::ui::PopupMenu& popup, const std::string& text) {
    if (const ServiceMenuModel* model = modelOf(popup)) {
        const std::vector<std::string>& rows = model->rows();
        for (size_t row = 0; row < rows.size(); ++row)
            if (fw::equalsCI(rows[row], text)) return static_cast<int>(row);
        return 0;
    }
    for (int row = 0; row < popup.ListCount(); ++row)
        if (fw::equalsCI(popup.List(row), text)) return row;
    return 0;
}

void copyServiceMenuRows(const fw::ui::PopupMenu& from, fw::ui::PopupMenu& to) {
    // serviceMenuRows returns a copy, so the source keeps its rows and may even be the target.
    setServiceMenuRows(to, serviceMenuRows(from));
}

}  // namespace MainWindowLook
