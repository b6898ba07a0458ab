// How much room a load of the portable store leaves in its index.
#pragma once

namespace Portable {

enum class LoadRoom {
    // Room for the keys the text's size could hold (a record is rarely
    // under 32 bytes): a desktop store that the portable merge appends to
    // then seldom needs a larger index.
    ForAppends,
    // An index sized for the keys the load sets, placed once: an imported
    // set is only read, and an index of twice the room costs its filling
    // and its placing in memory farther apart.
    ForReading,
};

}  // namespace Portable
