// What a drop brings, as the framework's drag item had it: its text, and the
// addresses of a dragged link or file. A drag that carries plain text gives
// that text; one that carries only a list of addresses (text/uri-list) gives
// the addresses as its text, one per line, as they were dragged. Over a list
// box it also tells where the pointer is, in the list's own coordinates; a
// drag the program starts is filled through setText.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace fw::ui {

class DragItem {
public:
    DragItem() = default;
    DragItem(std::string text, std::vector<std::string> urls)
        : text_(std::move(text)), urls_(std::move(urls)) {}

    // UTF-8; lines end with CR.
    const std::string& Text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    // The addresses of a text/uri-list, unchanged; empty for a text drag.
    const std::vector<std::string>& urls() const { return urls_; }

    // The pointer over the control that the drag is over (0, 0 elsewhere).
    int MouseX() const { return mouseX_; }
    int MouseY() const { return mouseY_; }
    void setMouse(int x, int y) {
        mouseX_ = x;
        mouseY_ = y;
    }

private:
    std::string text_;
    int mouseX_ = 0;
    int mouseY_ = 0;
    std::vector<std::string> urls_;
};

}  // namespace fw::ui
