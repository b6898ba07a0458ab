// The change lines of the last merge (the portable merge at login, an
// import): each says which service was added, updated or deleted, and when.
// Every merge empties it first; the change summary window shows it.
#pragma once

#include <string>
#include <vector>

namespace Store {

extern std::vector<std::string> ServiceChangeList;

}  // namespace Store
