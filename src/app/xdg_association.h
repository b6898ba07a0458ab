// The texts of a freedesktop file association for '.cxe' files: the
// shared-mime-info type, the desktop entry that opens a file with the
// program, and the default in mimeapps.list. Plain text work, no files.
#pragma once

#include <optional>
#include <string>

namespace App {

inline constexpr const char* kCxeMimeType = "application/x-custodex-document";
inline constexpr const char* kCxeDesktopId = "custodex-document.desktop";

// The mime package that names *.cxe our type; heavier than the usual weight
// when another type claims the pattern, so that ours wins.
std::string cxeMimePackage(bool outweighOthers);
// The desktop entry that opens a file with program (an absolute path).
// Empty when the path holds a character no desktop entry can carry (control
// characters), so nothing is registered then.
std::string cxeDesktopEntry(const std::string& program);
// The type a globs2 text (lines "weight:type:pattern") gives '*.cxe', if any.
std::optional<std::string> cxeTypeInGlobs(const std::string& globs2);
// The first desktop id of mimeType's entry under [Default Applications].
std::string defaultApplicationFor(const std::string& mimeappsList, const std::string& mimeType);
// mimeappsList with mimeType's default set to desktopId; the rest kept.
std::string withDefaultApplication(const std::string& mimeappsList, const std::string& mimeType,
                                   const std::string& desktopId);

}  // namespace App
