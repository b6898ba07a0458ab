/*
 * Defines the poll hook, which starts as an empty function.
 */
#include "mainwindow/housekeeping_hooks.h"

namespace MainWindowHooks {

std::function<void()> pollCXServerSocket;

}  // namespace MainWindowHooks
