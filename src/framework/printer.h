// Printing a page of text: the system's print dialog, then the page. Behind
// a seam so that tests record the page instead of printing it.
#pragma once

#include <string>

namespace fw {

// One page of text; each "\r" starts a new line. Positions are in points
// from the printable area's top left, top the first line's baseline.
struct PrintedPage {
    std::string fontName;
    int textSizePoints = 12;
    int leftPoints = 0;
    int baselinePoints = 0;
    std::string text;
};

class Printer {
public:
    virtual ~Printer() = default;
    // Shows the print dialog; false when the user cancelled it.
    virtual bool choosePrinter() = 0;
    // Prints the page on the printer chosen last.
    virtual void print(const PrintedPage& page) = 0;
};

Printer& printer();
// Installs replacement (not owned; nullptr restores the system's) and
// returns the previous one.
Printer* setPrinter(Printer* replacement);

}  // namespace fw
