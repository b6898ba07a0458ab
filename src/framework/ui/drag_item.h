// What a drop brings, as the framework's drag item had it: its text, and the
// addresses of a dragged link or file. A drag that carries plain text gives
// that text; one that carries only a list of addresses (text/uri-list) gives
// the addresses as its text, one per line, as they were dragged.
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
    // The addresses of a text/uri-list, unchanged; empty for a text drag.
    const std::vector<std::string>& urls() const { return urls_; }

private:
    std::string text_;
    std::vector<std::string> urls_;
};

}  // namespace fw::ui
