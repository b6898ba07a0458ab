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

// How far both texts start alike, up to most, a surrogate pair kept whole.
qsizetype sharedStart(const QString& before, const QString& after, qsizetype most) {
    qsizetype same = 0;
    while (same < most && before[same] == after[same])
        ++same;
    if (secondOfPair(after, same)) --same;
    return same;
}

}  // namespace

TypingExcess excessOverLimit(const QString& before, const QString& after, qsizetype editFrom,
                             qsizetype cursor, int limit) {
    // An edit leaves the cursor at the end of what it added, and the text
    // after the cursor as it was. Its addition starts where it began, or
    // earlier where it deleted back; never where equal characters beside the
    // cursor merely repeat what the paste starts or ends with.
    qsizetype addedFrom = 0;
    qsizetype addedTo = 0;
    const qsizetype tail = after.size() - cursor;
    if (cursor >= 0 && tail >= 0 && tail <= before.size() &&
        QStringView(after).sliced(cursor) == QStringView(before).sliced(before.size() - tail)) {
        addedFrom =
            sharedStart(before, after,
                        std::min({cursor, std::max<qsizetype>(0, editFrom), before.size() - tail}));
        addedTo = cursor;
    } else {
        // A change that does not end at the cursor: the common start and end
        // of both texts are what it kept.
        const qsizetype common = std::min(before.size(), after.size());
        addedFrom = sharedStart(before, after, common);
        qsizetype same = 0;
        while (same < common - addedFrom &&
               before[before.size() - 1 - same] == after[after.size() - 1 - same])
            ++same;
        addedTo = after.size() - same;
        if (secondOfPair(after, addedTo)) ++addedTo;
    }

    const qsizetype kept =
        codePoints(after, 0, addedFrom) + codePoints(after, addedTo, after.size());
    const qsizetype added = codePoints(after, addedFrom, addedTo);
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
