// The fixture of widget tests: every seam replaced by its double, every
// folder in a temporary one, and every window gone after the test.
#pragma once

#include <gtest/gtest.h>

#include "framework/ui/window.h"
#include "misc/news_service.h"
#include "support/scripted_dialogs.h"
#include "support/seam_fakes.h"
#include "support/temporary_folders.h"

namespace testsupport {

// Points the news request at a closed port of 127.0.0.1, so no test sends it
// to the build's news service; a test of the request sets its own server.
struct NewsServiceOnLoopback {
    NewsServiceOnLoopback() { News::setNewsService("https://127.0.0.1:1"); }
    ~NewsServiceOnLoopback() { News::setNewsService(""); }
};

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
    NewsServiceOnLoopback newsService;
};

}  // namespace testsupport
