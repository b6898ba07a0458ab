// Whether the keyboard focus is in one of this program's own windows, as the
// window system last told it: keys pressed now would reach the program
// itself rather than the program in front of it. Tests install a double.
#pragma once

namespace fw {

class ProgramFocus {
public:
    virtual ~ProgramFocus() = default;
    virtual bool programHasFocus() = 0;
};

ProgramFocus& programFocus();
// Installs replacement (not owned; nullptr restores the window system's
// answer) and returns the previous one.
ProgramFocus* setProgramFocus(ProgramFocus* replacement);

bool programHasFocus();

}  // namespace fw
