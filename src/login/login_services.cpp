/*
 * Forwards the login's requests to the shell, the scheduler and the news window through one
 * replaceable object. A replacement overrides only what it wants to intercept; the other calls
 * still reach the real subsystems.
 */
#include "login/login_services.h"

#include "util/shell_services.h"
#include "distribution/scheduler.h"
#include "framework/folders.h"
#include "misc/news_dialog.h"

namespace Login {

void LoginServices::quitProgram() {
    Shell::quitProgram();
}

void LoginServices::openDocument(const fw::FolderItem& file) {
    Shell::openDocument(file);
}

fw::FolderItem LoginServices::dataFolder() {
    return fw::programFolder().child("Data");
}

void LoginServices::alignSchedulerCounters() {
    Distribution::alignSchedulerCounters();
}

void LoginServices::stopDistributionActivity() {
    Distribution::stopDistributionActivity();
}

void LoginServices::getLatestNews() {
    NewsDialog_ImplicitInstance().getLatestNews();
}

namespace {
LoginServices defaultServices;
LoginServices* installed = nullptr;
}  // namespace

LoginServices& loginServices() {
    return installed != nullptr ? *installed : defaultServices;
}

LoginServices* setLoginServices(LoginServices* replacement) {
    // Null when the default was in force, so passing the result back restores either state. A
    // replacement must be uninstalled before it is destroyed.
    LoginServices* previous = installed;
    installed = replacement;
    return previous;
}

}  // namespace Login
