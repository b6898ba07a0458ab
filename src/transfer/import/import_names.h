// The service names of the store in one case-blind index, built once per
// import and kept current as the import adds services, so that each record's
// search by name and free name cost a look-up rather than a pass over every
// stored name.
#pragma once

#include <string>

#include "framework/ci_dictionary.h"

namespace Transfer {

class ImportNames {
public:
    ImportNames();

    // The store index of the service of that name (letter case aside), or -1.
    int find(const std::string& name) const;
    // name itself when no service has it, tombstones included; otherwise
    // name followed by the smallest number from 1 that is free.
    std::string freeName(const std::string& name) const;
    // The service at index now has name.
    void set(const std::string& name, int index);

private:
    fw::CIDictionary<int> index_;
};

}  // namespace Transfer
