/*
 * Maps command codes to their words and, for some commands, words back to codes. commandWord is
 * the single source of the spellings, since resendableCode compares against its results.
 */
#include "cxserver/cx_server_codes.h"

#include "framework/text.h"

namespace CXServer {

std::string commandWord(int code) {
    switch (code) {
        case CXServerValidate:
            return "CXServerValidate";
        case CXUserLogin:
            return "CXUserLogin";
        case CXSavePrefs:
            return "CXSavePrefs";
        case CXGetGroupData:
            return "CXGetGroupData";
        case CXSetGroupData:
            return "CXSetGroupData";
        case CXReadData:
            return "CXReadData";
        case CXWriteData:
            return "CXWriteData";
        case CXClear:
            return "CXClear";
        case CXPing:
            return "CXPing";
        default:
            return "";
    }
}

// Words of commands outside the list, such as CXClear, give -1 although commandWord knows them, so
// -1 does not mean an unknown word.
int resendableCode(const std::string& word) {
    // In the order the time-out compares them.
    for (int code : {CXPing, CXServerValidate, CXUserLogin, CXReadData, CXWriteData})
        if (fw::equalsCI(word, commandWord(code))) return code;
    return -1;
}

}  // namespace CXServer
