// The project's five file types, known by name: code that creates a file
// names the type it is created with, and file dialogs filter by type names.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dialogs.h"

namespace FileTypes {

struct FileType {
    std::string Name;
    std::string Extensions;  // each with its point, several joined by ";"
    std::string MacType;     // kept for the record; Linux files carry no codes
    std::string MacCreator;
    std::string Label;  // what a file dialog calls files of the type
};

extern std::unique_ptr<FileType> textPlainType;
extern std::unique_ptr<FileType> cxEncryptedType;
extern std::unique_ptr<FileType> cxEncryptedDistType;
extern std::unique_ptr<FileType> textCsvType;
extern std::unique_ptr<FileType> textHtmlType;

// Builds the five types, replacing earlier ones; called once at start-up.
void defineFileTypes();
// Frees them in the order they were built, after the event loop has ended.
void clearFileTypes();

// The type of that name, found without regard to case; nullptr when none.
const FileType* findFileType(std::string_view name);
// The types a filter names ("text/plain;text/csv"), unknown names skipped.
std::vector<const FileType*> typesForFilter(std::string_view filter);
// The extensions ("txt", "csv", ...) that a filter's types accept, lower case
// and without their points.
std::vector<std::string> extensionsForFilter(std::string_view filter);
// Makes a file dialog filter by the types a filter names: the names as given,
// their extensions, and the label of the first type as what the dialog
// calls them ("text/plain;text/csv" shows as "Text files (*.txt *.csv)").
void filterDialog(fw::FileDialogOptions& options, std::string_view filter);

}  // namespace FileTypes
