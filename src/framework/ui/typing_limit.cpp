#include "framework/ui/typing_limit.h"

#include <QMetaObject>
#include <algorithm>
#include <utility>

namespace fw::ui {
namespace {

bool secondOfPair(const QString& text, qsizetype i) {
    return i > 0 && i < text.size() && text[i].isLowSurrogate() && text[i - 1].isHighSurrogate();
}

qsizetype codePoints(const QString& text, qsizetype from, qsizetype to) {
    qsizetype count = 0;
    for (qsizetype i = from; i < to; ++i) {
        if (!secondOfPair(text, i)) ++count;
    }
    return count;
}

}  // namespace

TypingExcess excessOverLimit(const QString& before, const QString& after, int limit) {
    // What the edit kept is the common start and end of both texts; what lies
    // between in `after` is its addition. Where equal characters make this
    // ambiguous, every reading gives the same text once the excess is cut.
    const qsizetype common = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < common && before[head] == after[head])
        ++head;
    if (secondOfPair(after, head)) --head;  // keep a surrogate pair together
    qsizetype tail = 0;
    while (tail < common - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    if (secondOfPair(after, after.size() - tail)) --tail;

    const qsizetype addedTo = after.size() - tail;
    const qsizetype kept = codePoints(after, 0, head) + codePoints(after, addedTo, after.size());
    const qsizetype added = codePoints(after, head, addedTo);
    const qsizetype room = std::max<qsizetype>(0, limit - kept);
    if (added <= room) return {};

    qsizetype from = addedTo;
    for (qsizetype excess = added - room; excess > 0; --excess) {
        --from;
        if (secondOfPair(after, from)) --from;
    }
    return {from, addedTo};
}

qsizetype limitedLength(const QString& text) {
    return codePoints(text, 0, text.size());
}

qsizetype pastedReach(const QString& text, qsizetype room) {
    qsizetype i = 0;
    for (qsizetype count = 0; count < room && i < text.size(); ++count) {
        const bool pair = i + 1 < text.size() &&
                          ((text[i] == u'\r' && text[i + 1] == u'\n') || secondOfPair(text, i + 1));
        i += pair ? 2 : 1;
    }
    return i;
}

void reportCutLater(QObject* context, bool& pending, std::function<void()> report) {
    if (pending) return;
    pending = true;
    QMetaObject::invokeMethod(
        context,
        [&pending, report = std::move(report)] {
            pending = false;
            report();
        },
        Qt::QueuedConnection);
}

}  // namespace fw::ui
