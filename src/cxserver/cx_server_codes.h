// The CX Server command codes and their command words, which name a command
// in the request, in the sender's bookkeeping and in the reply.
#pragma once

#include <string>

namespace CXServer {

constexpr int CXServerValidate = 0;
constexpr int CXUserLogin = 1;
constexpr int CXSavePrefs = 2;
constexpr int CXGetGroupData = 3;
constexpr int CXSetGroupData = 4;
constexpr int CXReadData = 5;
constexpr int CXWriteData = 6;
constexpr int CXClear = 7;
constexpr int CXPing = 9;

// The command word of code; empty for a code without one (8, negative ...).
std::string commandWord(int code);
// The code of the five commands that carry a request body, found by their
// word without regard to letter case; -1 for any other word.
int resendableCode(const std::string& word);

}  // namespace CXServer
