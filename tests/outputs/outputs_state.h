// The program's state that the fixed input sets, by the headers that declare
// it. The only file here that names where those headers stand: a build of
// another layout needs only this file changed to write its outputs.
#pragma once

#include "store/distribution_job_table.h"
#include "store/main_window_in_use.h"
#include "store/online_sync_state.h"
#include "store/preferences_state.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "util/edition.h"
#include "util/shell_state.h"
