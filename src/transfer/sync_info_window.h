// A change summary window made for one report: it is ended when the report
// is over, however its modal run was left (closed, hidden, or a failure on
// the way).
#pragma once

#include <QPointer>

#include "transfer/sync_info_dialog.h"

class SyncInfoWindow {
public:
    SyncInfoWindow() : window_(new SyncInfoDialog()) {}
    ~SyncInfoWindow() {
        if (window_) window_->deleteLater();
    }
    SyncInfoWindow(const SyncInfoWindow&) = delete;
    SyncInfoWindow& operator=(const SyncInfoWindow&) = delete;
    SyncInfoDialog* operator->() const { return window_.data(); }

private:
    QPointer<SyncInfoDialog> window_;
};
