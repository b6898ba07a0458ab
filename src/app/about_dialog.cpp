/*
 * Builds the About window in two stages. The constructor fixes what stays the same, such as the
 * frame, the bounds and the button's handler; Event_Open then sets the small text sizes, centres
 * the window, fills in the title and text and shows it. The Close button's handler ends the
 * window.
 */
#include "app/about_dialog.h"

#include <QFont>

#include "util/shell_state.h"
#include "framework/screen.h"
#include "styles/picture_items.h"

namespace {
constexpr int kWidth = 497;
constexpr int kHeight = 358;
constexpr int kTextSize = 10;
}  // namespace

namespace App {
// Lines break with a bare \r; two in a row leave an empty line between paragraphs.
const char* const kAboutText =
    "Custodex keeps your user names, passwords, web addresses and notes in one "
    "encrypted data file that only your master password opens.\r\r"
    "Pick a service to copy or type its user name and password into another program, "
    "open its web address, or keep text clips at hand. Categories, subcategories and "
    "the search field find a service quickly.\r\r"
    "Roamdex, the portable edition, carries the same data on a removable drive and "
    "synchronises with a desktop installation when you ask it to.\r\r"
    "Automatic backups, encrypted exports and scheduled distribution keep copies of "
    "your data where you want them.";
}

AboutDialog::AboutDialog() : Window("AboutDialog") {
    // A borderless box with a shadow: the title never shows.
    setTitle("About Custodex");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedDesignSize(kWidth, kHeight);

    ImageWell1.setBounds(20, 54, 64, 64);
    ImageWell1.setImage(PictureItems::cxiconnew());
    AboutTitleText.setBounds(105, 18, 318, 18);
    // QFont is a value: the changed copy has to be set back, or the label would stay plain.
    QFont title = AboutTitleText.widget()->font();
    title.setBold(true);
    title.setUnderline(true);
    AboutTitleText.widget()->setFont(title);
    // The right edge, 105 + 371 = 476, is also the button's, 407 + 69, so moving one means moving
    // the other.
    MainField.setBounds(105, 54, 371, 257);
    MainField.setReadOnly(true);
    MainField.edit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CancelButton.setBounds(407, 322, 69, 25);
    CancelButton.setTextSize(12);
    CancelButton.setDefault(true);

    CX_HANDLE(CancelButton, Action);
}

void AboutDialog::Event_Open() {
    AboutTitleText.setTextSize(kTextSize);
    QFont geneva(QStringLiteral("Geneva"));
    geneva.setPixelSize(kTextSize);
    MainField.widget()->setFont(geneva);

    const fw::ScreenArea screen = fw::screenAvailableArea();
    // Halves the space left over: a window 358 high on an area 1080 high gets the top (1080 - 358)
    // / 2 = 361.
    setTop((screen.height - Height()) / 2);
    setLeft((screen.width - Width()) / 2);

    MainField.setText(App::kAboutText);
    AboutTitleText.setText(App::programTitle() + " v" + App::programVersion);
    Show();
}

void AboutDialog::CancelButton_Action() {
    Close();
}
