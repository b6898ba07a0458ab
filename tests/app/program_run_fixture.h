// A fixture that runs the program's start-up and document events in the test
// process, with the scripted seams, in a temporary home, as the programs do.
#pragma once

#include <cstdlib>

#include "util/edition.h"
#include "mainwindow/menu_bar.h"
#include "app/quit_timer.h"
#include "app/shell_hooks.h"
#include "util/shell_state.h"
#include "app/startup.h"
#include "framework/clock.h"
#include "framework/folder_item.h"
#include "framework/folders.h"
#include "support/temp_folder.h"
#include "support/widget_fixture.h"

namespace testsupport {

class ProgramRunTest : public WidgetTest {
protected:
    void SetUp() override {
        setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        App::resetShellForTests();
        clock_.setTotalSeconds(3900000000.0);
    }
    void TearDown() override {
        App::resetShellForTests();
        WidgetTest::TearDown();
    }

    fw::FolderItem prefFolder() const {
        return fw::applicationSupportFolder().child("org.custodex.custodex");
    }
    // The data location: Data next to the program, or the preferences folder.
    fw::FolderItem dataLocation() const {
        return App::portableBuild ? fw::programFolder().child("Data") : prefFolder();
    }
    fw::FolderItem dataFile() const { return dataLocation().child("Prefs.txt"); }

    // Starts the program as the programs do, up to the end of the first
    // document event.
    void launch() {
        Menu_ImplicitInstance();
        App::Event_Open();
        App::Event_NewDocument();
    }
    // Ends the run as the quit timer does.
    void quit() {
        if (App::quitTimer && App::quitTimer->enabled()) App::quitTimer->fire();
        App::shutdownProgram();
    }
    void restart() {
        quit();
        fw::ui::destroyImplicitInstances();
        App::resetShellForTests();
    }

    TempFolder runtime_;
    fw::TestClock clock_;
    fw::ScopedClock scopedClock_{clock_};
};

}  // namespace testsupport
