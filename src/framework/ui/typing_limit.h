// The limit on what the user types or pastes into a text field or area, as
// the framework had it: an edit may bring the text up to the limit, but the
// limit never cuts what the text held before. A longer text set by code stays
// whole; the user can only shorten it or replace part of it within the limit.
// Characters are counted as code points.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace fw::ui {

// The part of an edit's addition that goes beyond the limit: the characters
// [from, to) of the edited text, at the end of what the edit added.
struct TypingExcess {
    qsizetype from = 0;
    qsizetype to = 0;
    bool any() const { return to > from; }
};

// before: the text as the last accepted change left it; after: as the
// user's edit left it. editFrom: where in before the edit began (the start
// of the selection it replaced, or the cursor); cursor: where the edit left
// the cursor in after, the end of what it added. limit > 0.
TypingExcess excessOverLimit(const QString& before, const QString& after, qsizetype editFrom,
                             qsizetype cursor, int limit);

// How many characters the limit counts in a text as the document holds it.
qsizetype limitedLength(const QString& text);

// How much of a text pasted or dropped into a text area the area can take
// in: the start that becomes at most room characters there (CR LF becomes one
// line break), or the whole text when it becomes no more. Taking in only that
// start leaves what the cut after the edit leaves of the whole text, without
// laying the whole text out first (minutes for a long one without a break to
// wrap at).
qsizetype pastedReach(const QString& text, qsizetype room);

// Runs report from the event loop, once the edit that cut is over (Qt is
// still inside the edit when the cut is made, and a report may show a modal
// box); cuts made before it runs give one report. pending lives with the
// control; context is the control's connection context.
void reportCutLater(QObject* context, bool& pending, std::function<void()> report);

}  // namespace fw::ui
