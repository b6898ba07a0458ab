/*
 * Measures the texts of a window's visible controls against the rectangles left for them and turns
 * each misfit into a line of report. cutTexts walks the widgets, picks a measuring function by
 * widget class and gets back a Need, which fits then judges. Combo boxes go through checkCombo
 * instead, which adds to the same result itself because one box holds many texts. The functions
 * only read the geometry and fonts as they stand at the call, so the window must have its final
 * layout by then.
 */
#include "support/text_fit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <sstream>

#include "framework/ui/qt_text.h"

namespace testsupport {
namespace {

// One text with the rectangle left for it and the size it takes. Only the sizes are compared, so
// the position of room has no say in whether a text fits.
struct Need {
    QString text;
    QRect room;    // where the text is drawn
    QSize needed;  // what it takes there
};

// Gives, for example, QLabel at 10,20 (60x16): "Name" needs 72x15 in 60x16. The position is
// relative to the widget's parent, so a control inside a group box is reported from the group's
// corner.
std::string describe(const QWidget& widget, const Need& need) {
    std::ostringstream out;
    out << widget.metaObject()->className() << " at " << widget.x() << "," << widget.y() << " ("
        << widget.width() << "x" << widget.height() << "): \"" << fw::ui::fromQt(need.text)
        << "\" needs " << need.needed.width() << "x" << need.needed.height() << " in "
        << need.room.width() << "x" << need.room.height();
    return out.str();
}

// Equal sizes fit: 60 wide in 60 passes, 61 in 60 is cut. Too much in one direction is enough to
// fail.
bool fits(const Need& need) {
    return need.needed.width() <= need.room.width() && need.needed.height() <= need.room.height();
}

// A label draws its text in its contents rectangle, less margin and indent,
// with its alignment and word wrap; the font metrics lay it out the same way.
Need labelNeed(const QLabel& label) {
    const QFontMetrics metrics = label.fontMetrics();
    QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                               -label.margin());
    int indent = label.indent();
    // QLabel takes a negative indent as automatic: half the width of an x when the label has a
    // frame, otherwise none. With an x 7 wide that is 3, by integer division.
    if (indent < 0) indent = label.frameWidth() > 0 ? metrics.horizontalAdvance(u'x') / 2 : 0;
    // The indent comes off the width whichever side the text is aligned to, since only the width
    // matters for wrapping and for fits.
    if (indent > 0) room.setWidth(room.width() - indent);
    int flags = static_cast<int>(label.alignment()) | Qt::TextExpandTabs;
    // With wrapping, a text that is too long shows up as extra height, because the lines break at
    // the room's width; without it, as extra width.
    if (label.wordWrap()) flags |= Qt::TextWordWrap;
    // The rectangle guides the layout but does not clip it, so bounds can grow larger than room,
    // and that is what reveals a cut text.
    const QRect bounds = metrics.boundingRect(room, flags, label.text());
    return {label.text(), room, bounds.size()};
}

// The caption takes the style's button margin beside it inside the frame.
Need pushButtonNeed(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QStyle* style = button.style();
    const QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    // The mnemonic flag keeps the marking ampersand out of the width: "&Save" is measured as
    // "Save".
    const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    // The margin is added once, as the total for both sides: a caption 40 wide with a margin of 6
    // needs 46.
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
    return {button.text(), room, QSize(text.width() + margin, text.height())};
}

Need toolButtonNeed(const QToolButton& button) {
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    const QRect room = button.rect().adjusted(frame, frame, -frame, -frame);
    QSize needed = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    // An icon adds its width and a gap of 4, and the taller of the two sets the height: a 30x14
    // text with a 16x16 icon needs 50x16.
    if (!button.icon().isNull() && button.toolButtonStyle() != Qt::ToolButtonTextOnly) {
        needed.rwidth() += button.iconSize().width() + 4;
        needed.setHeight(std::max(needed.height(), button.iconSize().height()));
    }
    return {button.text(), room, needed};
}

// The style's contents rectangle lies beside the indicator and its spacing.
Need indicatorButtonNeed(const QAbstractButton& button, QStyle::SubElement contents,
                         QStyle::PixelMetric indicatorHeight) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QStyle* style = button.style();
    QRect room = style->subElementRect(contents, &option, &button);
    // A style's rectangle may reach past the widget, where nothing is painted, so only the part
    // inside the button counts as room.
    room = room.intersected(button.rect());
    QSize needed = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    const int indicator = style->pixelMetric(indicatorHeight, &option, &button);
    // This makes the button fail even if its text fits: an indicator 16 high in a button 14 high
    // needs 16, while room was clipped to 14 at most.
    if (indicator > button.height()) needed.setHeight(indicator);
    return {button.text(), room, needed};
}

QRect comboTextRoom(const QComboBox& combo) {
    QStyleOptionComboBox option;
    // The option is filled by hand, and both the editable state and the frame are passed on
    // because a style may place the text field by them.
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, &combo);
    // The label is drawn one point in from each side of the field.
    return field.adjusted(1, 0, -1, 0);
}

void checkCombo(const QComboBox& combo, std::vector<std::string>& cut) {
    const QFontMetrics metrics = combo.fontMetrics();
    const QRect room = comboTextRoom(combo);
    // The height is the same for each row, so a box that is too low is reported once and the rows
    // are not measured. The width of 0 in that line means it was not looked at.
    if (metrics.height() > room.height()) {
        cut.push_back(
            describe(combo, {QStringLiteral("(any row)"), room, QSize(0, metrics.height())}));
        return;
    }
    // An editable box scrolls its text; its rows show in the wider list.
    if (combo.isEditable()) return;
    for (int row = 0; row < combo.count(); ++row) {
        const QString text = combo.itemText(row);
        const Need need{text, room, QSize(metrics.horizontalAdvance(text), metrics.height())};
        if (!fits(need)) cut.push_back(describe(combo, need));
    }
}

// isVisibleTo asks whether the widget would show if the window did, so a window that is not on
// screen can be checked too. Controls on a hidden parent are left out.
bool shownIn(const QWidget& widget, const QWidget& window) {
    return widget.isVisibleTo(&window) && widget.width() > 0 && widget.height() > 0;
}

}  // namespace

std::vector<std::string> cutTexts(const fw::ui::Window& window) {
    std::vector<std::string> cut;
    // Controls without a text, such as a button with only an icon, are passed over here.
    const auto check = [&](const QWidget& widget, const Need& need) {
        if (!need.text.isEmpty() && !fits(need)) cut.push_back(describe(widget, need));
    };
    // findChildren searches all levels, so controls nested in group boxes or panels are measured
    // as well.
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!shownIn(*widget, window)) continue;
        // The menu bar is the system's, not the design's.
        if (const QWidget* bar = window.menuBar();
            bar && (widget == bar || bar->isAncestorOf(widget)))
            continue;
        // The casts also accept subclasses, which are measured like their base. A widget of a
        // class not listed here is passed over without a report, so a new kind of control needs a
        // branch of its own.
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            check(*label, labelNeed(*label));
        } else if (const auto* push = qobject_cast<const QPushButton*>(widget)) {
            check(*push, pushButtonNeed(*push));
        } else if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
            check(*box, indicatorButtonNeed(*box, QStyle::SE_CheckBoxContents,
                                            QStyle::PM_IndicatorHeight));
        } else if (const auto* radio = qobject_cast<const QRadioButton*>(widget)) {
            check(*radio, indicatorButtonNeed(*radio, QStyle::SE_RadioButtonContents,
                                              QStyle::PM_ExclusiveIndicatorHeight));
        } else if (const auto* tool = qobject_cast<const QToolButton*>(widget)) {
            check(*tool, toolButtonNeed(*tool));
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            checkCombo(*combo, cut);
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            // A group 100 wide leaves 84 for its title; the height is held against the whole
            // group.
            const QSize title = group->fontMetrics().size(Qt::TextShowMnemonic, group->title());
            // The title sits inside the frame, a small indent from its side.
            const QRect room = group->rect().adjusted(8, 0, -8, 0);
            check(*group, {group->title(), room, title});
        }
    }
    return cut;
}

// ADD_FAILURE does not end the test, so one run lists each cut text of the window.
void expectTextsFit(const fw::ui::Window& window) {
    for (const std::string& text : cutTexts(window))
        ADD_FAILURE() << window.className() << ": text cut: " << text;
}

}  // namespace testsupport
