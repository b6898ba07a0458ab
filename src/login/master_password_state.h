// The master password in force, held in memory for the length of the run.
#pragma once

#include <string>

namespace Login {

// The master password of the current login, in plain text; empty when none
// is set. The job-file and vault ciphers and the data-file savers read it.
extern std::string masterPassword;
// An earlier master password, held after a change, to retry imported data.
extern std::string masterPasswordLast;

}  // namespace Login
