// What the login, the account switching and the recovery ask of subsystems
// built elsewhere: the application shell (quitting, the open-document event),
// the distribution scheduler and the news request. One interface, so that the login's own
// decisions stay testable whatever of those is built; tests install a
// recorder.
#pragma once

#include <string>

#include "framework/folder_item.h"

namespace Login {

class LoginServices {
public:
    virtual ~LoginServices() = default;

    // The shell: quit about 100 ms later; load a data file as the
    // open-document event does.
    virtual void quitProgram();
    virtual void openDocument(const fw::FolderItem& file);
    // The portable edition's Data folder next to the program.
    virtual fw::FolderItem dataFolder();

    // The distribution scheduler: align its counters with the clock (the
    // one-second timer restarts the quarter-minute timer at the next
    // quarter); stop everything of the loaded account (queue, pending
    // request, counters, socket, time-out timer).
    virtual void alignSchedulerCounters();
    virtual void stopDistributionActivity();

    // The news window: send the news request; the reply comes later.
    virtual void getLatestNews();
};

// The services in force: the shell's and no-ops until replaced.
LoginServices& loginServices();
// Installs replacement (not owned; nullptr restores the default) and returns
// the previous one.
LoginServices* setLoginServices(LoginServices* replacement);

}  // namespace Login
