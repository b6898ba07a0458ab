// The frame every text importer of the import/export window runs in: the
// file asked for and read whole, the records read, applied in one step, and
// the counters, the report, the refresh and (own tab text) the save. Each
// run is inside one catch-all under its method's label.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/text_encodings.h"
#include "transfer/import/import_records.h"

class ImportExportDialog;

namespace Transfer {

enum class TextFormat { CXTab, PasswordWallet, Custom, TitledCustom, WebConfidential };

// What sets one text importer apart in the frame.
struct TextImportMember {
    const char* label;      // the catch-all's label
    const char* fileTypes;  // the open dialog's types
    fw::ByteFallback fallback;
    const char* logSource;   // for the activity log
    const char* errorTitle;  // of the field-count message
    bool mergesByName;       // else every record is added under a free name
    bool hidesBeforeError;   // else the window stays for a field-count error
    bool refreshesMainWindow;
    bool savesDataFile;  // also when nothing changed (every import that changed
                         // the store saves it)
};

const TextImportMember& textImportMember(TextFormat format);

using TextParse =
    std::function<ParsedTextImport(std::string_view text, const std::string& importTime)>;

// Runs one import of format through window, reading the chosen file with
// parse.
void runTextImport(ImportExportDialog& window, TextFormat format, const TextParse& parse);

// The open dialog for the types (and every file), and the chosen file read
// whole and decoded. False when the user cancelled, the file could not be
// read, or it was too large (which is told).
bool chooseAndReadImportFile(const char* fileTypes, fw::ByteFallback fallback, std::string& text);

// The import time: the current time's whole seconds, formatted "#".
std::string importTimeNow();

}  // namespace Transfer
