// Where the program's folders are, and that one root moves them all.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "framework/folders.h"

namespace {

// Sets an environment variable for the test's duration.
class ScopedEnv {
public:
    // A null value unsets the variable. The old value is copied into a string because the pointer
    // from getenv() may not survive the setenv() or unsetenv() that follows, while name is kept as
    // a pointer and must outlive this object.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) previous_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // The optional tells a variable that was unset from one that was set but empty, so each is put
    // back as it was.
    ~ScopedEnv() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(FoldersTest, XdgFoldersWhenSetAndAbsolute) {
    ScopedEnv home("HOME", "/home/ada");
    ScopedEnv data("XDG_DATA_HOME", "/data/ada");
    ScopedEnv config("XDG_CONFIG_HOME", "/config/ada");
    EXPECT_EQ(fw::applicationSupportFolder().path(), "/data/ada");
    EXPECT_EQ(fw::preferencesFolder().path(), "/config/ada");
    EXPECT_EQ(fw::machineApplicationSupportFolder().path(), "/usr/local/share");
}

TEST(FoldersTest, HomeDefaultsWhenUnsetEmptyOrRelative) {
    ScopedEnv home("HOME", "/home/ada");
    // The cast gives all three elements the type const char*, without which the list's type could
    // not be deduced. Both variables are restored at the end of each round.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        ScopedEnv data("XDG_DATA_HOME", value);
        ScopedEnv config("XDG_CONFIG_HOME", value);
        EXPECT_EQ(fw::applicationSupportFolder().path(), "/home/ada/.local/share");
        EXPECT_EQ(fw::preferencesFolder().path(), "/home/ada/.config");
    }
}

// Looks for the test binary by its file name, so renaming that target means changing the name here
// too.
TEST(FoldersTest, ProgramFolderHoldsTheRunningExecutable) {
    const fw::FolderItem folder = fw::programFolder();
    ASSERT_TRUE(folder.isSet());
    EXPECT_TRUE(folder.child("framework_ui_tests").exists());
}

TEST(FoldersTest, OneRootMovesEveryFolder) {
    fw::setFolderRoot("/tmp/cx-root");
    EXPECT_EQ(fw::programFolder().path(), "/tmp/cx-root/program");
    EXPECT_EQ(fw::preferencesFolder().path(), "/tmp/cx-root/config");
    EXPECT_EQ(fw::applicationSupportFolder().path(), "/tmp/cx-root/share");
    EXPECT_EQ(fw::machineApplicationSupportFolder().path(), "/tmp/cx-root/machine-share");
    // The root holds for the whole process, so it is replaced before the test ends; otherwise
    // later tests would get folders under /tmp/cx-root.
    fw::setFolderRoot("");
    EXPECT_NE(fw::programFolder().path(), "/tmp/cx-root/program");
}

}  // namespace
