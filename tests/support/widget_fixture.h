// The fixture of widget tests: every seam replaced by its double, every
// folder in a temporary one, and every window gone after the test.
#pragma once

#include <gtest/gtest.h>

#include "framework/ui/window.h"
#include "support/scripted_dialogs.h"
#include "support/seam_fakes.h"
#include "support/temporary_folders.h"

namespace testsupport {

class WidgetTest : public ::testing::Test {
protected:
    void TearDown() override { fw::ui::destroyImplicitInstances(); }

    ScriptedDialogs dialogs;
    RecordingClipboard clipboard;
    FakeKeyState keys;
    FakeDesktop desktop;
    FakeScreen screen;
    RecordingWindowOpacity opacity;
    TemporaryFolders folders;
};

}  // namespace testsupport
