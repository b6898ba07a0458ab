#include "mainwindow/housekeeping_hooks.h"

namespace MainWindowHooks {

std::function<void()> quarterMinuteTimerAction;
std::function<void()> pollCXServerSocket;

}  // namespace MainWindowHooks
