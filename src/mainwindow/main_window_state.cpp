#include "mainwindow/main_window_state.h"

namespace MainWindowState {

std::string LastClipboardCopy;

}  // namespace MainWindowState

// --- The service picker and the housekeeping ---
namespace MainWindowState {

std::string serviceTypeFilter;
std::vector<std::string> displayedServiceNames;
uint64_t serviceMenuRebuilds = 0;
bool isRebuildingServiceMenu = false;
int serviceMenuRebuildHolds = 0;
bool isServiceMenuStale = false;
bool isSearchFieldEdit = false;
int64_t lastSearchClickTicks = 0;
int64_t lastQuarterRemainder = -1;
bool mainWindowCloseDone = false;

}  // namespace MainWindowState

// --- The page-title fetch of an add ---
namespace MainWindowState {

bool pageTitleFetchWaiting = false;

}  // namespace MainWindowState
