// Drags with list boxes, as a person makes them and the window system
// delivers them: rows dragged out of a list (the drag is recorded, as no
// real drag can run headless), and text dragged over, off and onto a row.
// Each helper fails the test, naming the list, when a person could not do
// it (the list hidden or disabled, the row not shown).
#pragma once

#include <QMimeData>
#include <source_location>
#include <string>
#include <vector>

#include "framework/text_drag.h"

namespace fw::ui {
class ListBox;
class Window;
}  // namespace fw::ui

namespace testsupport {

// Records the drags the program starts instead of running them.
class RecordingTextDrag final : public fw::TextDrag {
public:
    RecordingTextDrag() : previous_(fw::setTextDrag(this)) {}
    ~RecordingTextDrag() override { fw::setTextDrag(previous_); }
    void drag(fw::ui::Window&, const fw::DragRect&, const std::string& text) override {
        texts.push_back(text);
    }

    std::vector<std::string> texts;

private:
    fw::TextDrag* previous_;
};

// Presses the left button on the row, moves the pointer well past the drag
// distance and lets go; a list that drags rows out starts its drag.
bool dragRowsOut(fw::ui::ListBox& list, int row,
                 std::source_location where = std::source_location::current());

// A text drag entering the list and moving over the row's middle; true when
// the list takes it there.
bool dragOverRow(fw::ui::ListBox& list, int row, const QMimeData& mime,
                 std::source_location where = std::source_location::current());
// The drag leaving the list.
void dragLeave(fw::ui::ListBox& list);
// Enters, moves over the row's middle and drops there; true when taken.
bool dropOnRow(fw::ui::ListBox& list, int row, const QMimeData& mime,
               std::source_location where = std::source_location::current());
// The same below the last row, inside the list.
bool dropBelowRows(fw::ui::ListBox& list, const QMimeData& mime,
                   std::source_location where = std::source_location::current());

}  // namespace testsupport
