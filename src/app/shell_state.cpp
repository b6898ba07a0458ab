/*
 * Defines the shell's shared variables with the values they hold until start-up replaces some of
 * them.
 */
#include "app/shell_state.h"

namespace App {

// CR holds only until Event_Open sets fw::LF, before it opens the log.
std::string logLineEnd = "\r";
std::shared_ptr<fw::BinaryStream> distributionLogStream;
std::shared_ptr<fw::BinaryStream> dataLogStream;
bool monitorEnabled = false;

}  // namespace App

namespace App {

std::string backspaceChar = "\x08";
std::string deleteChar = "\x7f";
std::string leftArrowChar = "\x1c";
std::string rightArrowChar = "\x1d";
int64_t splashStartTicks = 0;
std::string osName;

}  // namespace App

namespace App {

bool isStoreLoaded = false;
bool isVista = false;
bool copyPrefsAutoSync = false;

}  // namespace App
