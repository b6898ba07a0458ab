/*
 * Holds the program's single shared change list, empty at start.
 */
#include "store/service_change_list.h"

namespace Store {

std::vector<std::string> ServiceChangeList;

}  // namespace Store
