// The portable build constant: true in Roamdex, whose data lives in a Data
// folder next to the program; false in Custodex. The library is compiled once;
// each program links the one-line unit of its edition.
#pragma once

namespace App {
extern const bool portableBuild;
}
