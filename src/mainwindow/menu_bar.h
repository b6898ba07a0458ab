// The program's menu bar: File, Edit, Sync, Backup, CXServer and Help, with
// every item under its name. The items do nothing by themselves: each window
// binds its own _<Item>_Action handlers by name, and Quit, when no window
// takes it, runs the shutdown routine. The start-up removes the CXServer menu.
#pragma once

#include "framework/ui/menu.h"

// The one menu bar, made on the first call; it is the application's menu bar
// (its key equivalents act from every window) and the main window shows it.
fw::ui::MenuBar& Menu_ImplicitInstance();

namespace App {
// The application object's EnableMenuItems: About and Quit are always on.
void Event_EnableMenuItems();
// For tests: drops the menu bar, so the next call makes a fresh one.
void destroyMenuBar();
}  // namespace App
