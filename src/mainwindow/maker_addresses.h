// The maker's web pages and support address that the Help menu and the logo
// open; they are settings of the build.
#pragma once

#include "builtin_values.h"

namespace MakerAddresses {

inline constexpr const char* kHomePage = BuiltinValues::MakerHomePage;
inline constexpr const char* kSupportPage = BuiltinValues::MakerSupportPage;
inline constexpr const char* kBasicsVideoPage = BuiltinValues::MakerBasicsVideoPage;
inline constexpr const char* kSupportEmail = BuiltinValues::MakerSupportEmail;

}  // namespace MakerAddresses
