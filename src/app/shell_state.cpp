#include "app/shell_state.h"

namespace App {

std::string logLineEnd = "\r";
std::shared_ptr<fw::BinaryStream> distributionLogStream;
std::shared_ptr<fw::BinaryStream> dataLogStream;
bool monitorEnabled = false;

}  // namespace App
