#include "distribution/job_runner.h"

#include <utility>

#include "distribution/auto_distribution_dialog.h"
#include "distribution/distribution_state.h"
#include "distribution/export_runs.h"
#include "distribution/import_runs.h"
#include "framework/text.h"
#include "store/distribution_job_table.h"

namespace Distribution {
namespace {

DistributionJobRunner installedRunner;

enum class LocationKind { None, File, Web, OnlineService, CXServer };

LocationKind kindOf(const std::string& location) {
    if (fw::len(location) <= 7) return LocationKind::None;  // no rest
    const std::string kind = fw::left(location, 7);
    if (fw::equalsCI(kind, "file://")) return LocationKind::File;
    if (fw::equalsCI(kind, "http://")) return LocationKind::Web;
    if (fw::equalsCI(kind, "Quillon")) return LocationKind::OnlineService;
    if (fw::equalsCI(kind, "CXServe")) return LocationKind::CXServer;
    return LocationKind::None;
}

bool sendsRequest(LocationKind kind, bool exporting) {
    switch (kind) {
        case LocationKind::OnlineService:
        case LocationKind::CXServer:
            return true;
        case LocationKind::Web:
            return !exporting;
        default:
            return false;
    }
}

// The run state a folder run changes, put back when it ran beside an open
// request: that request's reply handler still needs its own.
struct RunState {
    std::string name, type, password;
    bool scheduled = false;
    static RunState now() {
        return {CurrentJobName, CurrentJobType, DistributionPassword, CurrentJobScheduled};
    }
    void restore() const {
        CurrentJobName = name;
        CurrentJobType = type;
        DistributionPassword = password;
        CurrentJobScheduled = scheduled;
    }
};

// Answers whether the branch left a request open.
bool dispatch(const DistributionJob& job, LocationKind kind, bool exporting, bool queued,
              const std::vector<std::string>& categories) {
    if (exporting) {
        switch (kind) {
            case LocationKind::File:
                runFolderExport(job, categories, queued);
                return false;
            case LocationKind::OnlineService:
                return runOnlineServiceExport(job, queued);
            case LocationKind::CXServer:
                return runCXServerExport(job, queued);
            default:
                return false;  // web addresses are sources only
        }
    }
    switch (kind) {
        case LocationKind::File:
            runFolderImport(job, queued);
            return false;
        case LocationKind::Web:
            runWebAddressImport(job, queued);
            break;
        case LocationKind::OnlineService:
            runOnlineServiceImport(job, queued);
            break;
        case LocationKind::CXServer:
            runCXServerImport(job, queued);
            break;
        default:
            return false;
    }
    // A request that was not sent (an address that is not valid) ended the
    // run here.
    return RequestPending;
}

}  // namespace

DistributionJob readDistributionJob(int jobIndex, bool fromSchedule) {
    const size_t i = static_cast<size_t>(jobIndex);
    if (fromSchedule) {
        return {ImportExportName.at(i), ImportExportType.at(i), ImportExportPassword.at(i),
                ImportExportFilePathURL.at(i), ImportExportCategories.at(i)};
    }
    const AutoDistributionDialog& w = AutoDistributionDialog_ImplicitInstance();
    return {w.AIEDImportExportName.at(i), w.AIEDImportExportType.at(i),
            w.AIEDImportExportPassword.at(i), w.AIEDImportExportFilePathURL.at(i),
            w.AIEDImportExportCategories.at(i)};
}

void runDistributionJobs(int jobIndex, bool fromSchedule, bool queued) {
    if (installedRunner) {
        installedRunner(jobIndex, fromSchedule, queued);
        return;
    }
    const DistributionJob job = readDistributionJob(jobIndex, fromSchedule);
    const LocationKind kind = kindOf(job.location);
    const bool exporting = fw::equalsCI(job.type, "Export");

    if (RequestPending && sendsRequest(kind, exporting)) {
        // The socket and the run state hold one request; a second would take
        // the first one's place and its reply would be read as this one's.
        AutoDistributionDialog_ImplicitInstance().StatusText.setText(
            "Error: another transfer is still running.");
        return;
    }

    const bool besideOpenRequest = RequestPending;
    const RunState before = RunState::now();
    const unsigned long removalsBefore = queueHeadRemovals();
    const size_t queuedBefore = ImportExportQueue.size();

    DistributionPassword = job.password;
    bool requestOpen = false;
    if (kind != LocationKind::None) {
        // The folder export's category filter: the job's fields, then every
        // tombstone.
        std::vector<std::string> categories;
        if (exporting && kind == LocationKind::File) {
            categories = fw::splitFields(job.categories, "\t");
            categories.push_back("Deleted");
        }
        requestOpen = dispatch(job, kind, exporting, queued, categories);
    }

    if (besideOpenRequest && !requestOpen) before.restore();
    // A run that ended here frees its queue entry, once: not when a handler
    // that ended its request at once freed it already.
    const bool freed =
        queueHeadRemovals() != removalsBefore || ImportExportQueue.size() < queuedBefore;
    if (queued && !requestOpen && !freed) removeQueueHead();
}

DistributionJobRunner setDistributionJobRunner(DistributionJobRunner runner) {
    DistributionJobRunner previous = std::move(installedRunner);
    installedRunner = std::move(runner);
    return previous;
}

}  // namespace Distribution
