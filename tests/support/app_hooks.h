// The services the application shell installs for the lower layers at
// start-up (the activity monitor, quitting, ...), installed for the tests so
// that lower code reaches the real windows as it does in the program.
#pragma once

namespace testsupport {

// Installs the shell's services now.
void installAppHooks();
// Installs them again at the start of every test, so that a test that
// replaced or removed one leaves the next test the program's own.
void installAppHooksBeforeEachTest();

}  // namespace testsupport
