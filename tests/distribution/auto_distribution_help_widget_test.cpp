// The hover help: the pointer over a control shows its sentence in HelpText,
// black when the control is enabled and dark red when not, by the mode where
// the sentence differs; leaving the control empties HelpText.
#include <gtest/gtest.h>

#include <QPalette>
#include <QWindow>

#include "auto_distribution_fixture.h"

namespace distributiontest {
namespace {

using HelpTest = AutoDistributionWindowTest;

// The pointer comes from an empty place of the window onto the control,
// moving over the window itself (the window under a screen point would be
// whichever of the overlapping test windows the offscreen screen finds first).
void hover(AutoDistributionDialog& w, const fw::ui::Control& control) {
    QWindow* window = w.windowHandle();
    QTest::mouseMove(window, window->mapFromGlobal(w.mapToGlobal(QPoint(600, 170))));
    QWidget* widget = control.widget();
    QTest::mouseMove(window, window->mapFromGlobal(widget->mapToGlobal(widget->rect().center())));
}

// The pointer leaves the control for the empty place.
void leave(AutoDistributionDialog& w) {
    QWindow* window = w.windowHandle();
    QTest::mouseMove(window, window->mapFromGlobal(w.mapToGlobal(QPoint(600, 170))));
}

QColor helpColour(const AutoDistributionDialog& w) {
    return w.HelpText.label()->palette().color(QPalette::WindowText);
}

const QColor kBlack(0, 0, 0);
const QColor kDarkRed(170, 0, 0);

TEST_F(HelpTest, ASentenceShowsInBlackOrDarkRedByTheControlsState) {
    openWindow([](AutoDistributionDialog& w) {
        hover(w, w.NameField);
        EXPECT_EQ(w.HelpText.Text(), "The name of the Importer/Exporter.");
        EXPECT_EQ(helpColour(w), kDarkRed) << "disabled until an entry is selected";
        hover(w, w.SaveButton);
        EXPECT_EQ(w.HelpText.Text(),
                  "Save all the Importer/Exporter data to disk and close this window.");
        EXPECT_EQ(helpColour(w), kBlack);
        hover(w, w.ImportExportButton);
        EXPECT_EQ(w.HelpText.Text(),
                  "Import or export the .cxd file for the selected Importer/Exporter "
                  "immediately. " +
                      fw::CR + fw::CR +
                      "If an importer or exporter is missing required information, this button "
                      "will be disabled.");
        EXPECT_EQ(helpColour(w), kDarkRed);

        testsupport::click(w.AddImporterButton);
        hover(w, w.NameField);
        EXPECT_EQ(helpColour(w), kBlack);
        leave(w);
        EXPECT_EQ(w.HelpText.Text(), "") << "leaving empties it";
        testsupport::click(w.MyCancelButton);
    });
}

TEST_F(HelpTest, TheFileControlsSayWhatTheModeDoes) {
    const struct {
        const char* control;
        const char* exporter;
        const char* importer;
    } cases[] = {
        {"SrcDstFilePathRadioButton",
         "Set a file as the export destination by pressing the '...' button.",
         "Set a file as the import source by pressing the '...' button."},
        {"ImportExportFilePathField",
         "The path of the exported .cxd file. If a file with this name already exists at this "
         "location, it is automatically overwritten during an export.",
         "The path of the .cxd file to be imported. The file can be located on a local hard "
         "drive, or any accessible shared network drive."},
        {"ExportPathSelectButton",
         "Set the location to save the exported file. If a file with this name already exists "
         "at this location, it is automatically overwritten during an export.",
         "Select the file to be imported. The file must already exist at the designated location "
         "to be selected (this verifies that it is accessible for import)."},
    };
    openWindow([&](AutoDistributionDialog& w) {
        const auto control = [&](const std::string& name) -> const fw::ui::Control& {
            if (name == "SrcDstFilePathRadioButton") return w.SrcDstFilePathRadioButton;
            if (name == "ImportExportFilePathField") return w.ImportExportFilePathField;
            return w.ExportPathSelectButton;
        };
        testsupport::click(w.AddExporterButton);
        testsupport::click(w.AddImporterButton);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.control);
            testsupport::clickRow(w.ImporterExporterListBox, 0);
            hover(w, control(c.control));
            EXPECT_EQ(w.HelpText.Text().substr(0, std::string(c.exporter).size()), c.exporter);
            testsupport::clickRow(w.ImporterExporterListBox, 1);
            hover(w, control(c.control));
            EXPECT_EQ(w.HelpText.Text(), c.importer);
        }
        hover(w, w.ImportURLField);
        EXPECT_EQ(w.HelpText.Text(),
                  "The .cxd file located at this URL will be downloaded as a web page (ie. using "
                  "HTTP) and imported. The URL can be on a LAN (eg. "
                  "http://192.168.1.20/personal.cxd) or on the Internet (eg. "
                  "http://www.example.com/company.cxd).You can use a web server on a central "
                  "computer and use it to serve password files.");
        testsupport::click(w.MyCancelButton);
    });
}

TEST_F(HelpTest, EveryShownControlWithHelpHasASentence) {
    openWindow([](AutoDistributionDialog& w) {
        testsupport::click(w.AddExporterButton);
        for (const fw::ui::Control* control :
             std::initializer_list<const fw::ui::Control*>{&w.ImportExportButton,
                                                           &w.MyCancelButton,
                                                           &w.CategoryListBox,
                                                           &w.MasterPasswordField,
                                                           &w.SetAllButton,
                                                           &w.ClearAllButton,
                                                           &w.UnmaskButton,
                                                           &w.ImporterExporterListBox,
                                                           &w.EveryChangeRadioButton,
                                                           &w.ManuallyRadioButton,
                                                           &w.EveryMinutesRadioButton,
                                                           &w.ImportExportPeriodField,
                                                           &w.NameField,
                                                           &w.AddExporterButton,
                                                           &w.RemoveButton,
                                                           &w.SaveButton,
                                                           &w.AddImporterButton,
                                                           &w.ImportExportFilePathField,
                                                           &w.ExportPathSelectButton,
                                                           &w.SrcDstFilePathRadioButton,
                                                           &w.EnableAutoDistributionCheckBox}) {
            hover(w, *control);
            EXPECT_FALSE(w.HelpText.Text().empty()) << testsupport::describe(*control);
            EXPECT_EQ(helpColour(w), control->Enabled() ? kBlack : kDarkRed)
                << testsupport::describe(*control);
        }
        testsupport::click(w.AddImporterButton);
        hover(w, w.SrcDstURLRadioButton);
        EXPECT_NE(w.HelpText.Text().find("(eg. http://192.168.1.20/personal.cxd)"),
                  std::string::npos);
        hover(w, w.AutoDistPasswordPopupMenu);
        EXPECT_EQ(w.HelpText.Text(), "") << "the popup has no help";
        testsupport::click(w.MyCancelButton);
    });
}

}  // namespace
}  // namespace distributiontest
