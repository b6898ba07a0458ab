// Tests of code without windows: no QApplication. Each test starts with the
// shell's services connected, as the program has them.
#include <gtest/gtest.h>

#include "support/app_hooks.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::installAppHooksBeforeEachTest();
    return RUN_ALL_TESTS();
}
