// The clipboard seam: the program puts texts there and reads them back; a
// text can carry extra formats (a MIME type and its bytes), such as a hint to
// clipboard managers that it is a secret. Tests install a recorder.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace fw {

using ClipboardFormats = std::vector<std::pair<std::string, std::string>>;

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool hasText() = 0;
    virtual std::string text() = 0;
    // Replaces the whole content by text and the extra formats.
    virtual void setText(const std::string& text, const ClipboardFormats& extra = {}) = 0;
    // The bytes of a format; empty when absent.
    virtual std::string data(const std::string& mimeType) = 0;
};

// The system clipboard unless a test installed another.
Clipboard& clipboard();
// Installs replacement (not owned; nullptr restores the system clipboard)
// and returns the previous one.
Clipboard* setClipboard(Clipboard* replacement);

}  // namespace fw
