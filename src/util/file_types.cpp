/*
 * Keeps the file types in global owning slots and looks them up by name. defineFileTypes has to
 * run first, since a lookup skips empty slots and finds nothing. A dialog's filter text is split
 * into names, each name is resolved to a type, and the types supply the extensions and the label.
 * The pointers handed out do not own their types: clearing or redefining the types leaves them
 * dangling.
 */
#include "util/file_types.h"

#include <array>

#include "framework/text.h"

namespace FileTypes {

std::unique_ptr<FileType> textPlainType;
std::unique_ptr<FileType> cxEncryptedType;
std::unique_ptr<FileType> cxEncryptedDistType;
std::unique_ptr<FileType> textCsvType;
std::unique_ptr<FileType> textHtmlType;

namespace {

// In the order in which they are built.
std::array<std::unique_ptr<FileType>*, 5> allTypes() {
    // Addresses of the slots, not their contents, so that clearFileTypes can reset them. A slot
    // missing from this list would be neither found nor cleared.
    return {&textPlainType, &cxEncryptedType, &cxEncryptedDistType, &textCsvType, &textHtmlType};
}

void define(std::unique_ptr<FileType>& slot, const char* name, const char* extensions,
            const char* macType, const char* macCreator, const char* label) {
    slot = std::make_unique<FileType>();
    slot->Name = name;
    slot->Extensions = extensions;
    slot->MacType = macType;
    slot->MacCreator = macCreator;
    slot->Label = label;
}

}  // namespace

void defineFileTypes() {
    define(textPlainType, "text/plain", ".txt", "TEXT", "????", "Text files");
    define(cxEncryptedType, "CX_encrypted", ".cxe", "cxde", "cxde", "Encrypted data files");
    define(cxEncryptedDistType, "CX_encrypted_dist", ".cxd", "cxdd", "cxdd", "Distribution files");
    define(textCsvType, "text/csv", ".csv", "TEXT", "????", "CSV files");
    define(textHtmlType, "text/html", ".htm;.html", "TEXT", "????", "HTML files");
}

void clearFileTypes() {
    for (auto* slot : allTypes())
        slot->reset();
}

const FileType* findFileType(std::string_view name) {
    for (auto* slot : allTypes()) {
        if (*slot && fw::equalsCI((*slot)->Name, name)) return slot->get();
    }
    return nullptr;
}

std::vector<const FileType*> typesForFilter(std::string_view filter) {
    std::vector<const FileType*> found;
    for (const std::string& name : fw::splitFields(filter, ";")) {
        // Names are trimmed, so blanks around ";" do no harm. The filter's order is kept, and a
        // name given twice yields its type twice.
        if (const FileType* type = findFileType(fw::trim(name))) found.push_back(type);
    }
    return found;
}

std::vector<std::string> extensionsForFilter(std::string_view filter) {
    std::vector<std::string> extensions;
    for (const FileType* type : typesForFilter(filter)) {
        for (const std::string& extension : fw::splitFields(type->Extensions, ";")) {
            // ".htm;.html" is split into two parts and ends as "htm" and "html".
            std::string bare = extension.starts_with(".") ? extension.substr(1) : extension;
            if (!bare.empty()) extensions.push_back(fw::lowerCase(bare));
        }
    }
    return extensions;
}

void filterDialog(fw::FileDialogOptions& options, std::string_view filter) {
    options.filter = filter;
    options.extensions = extensionsForFilter(filter);
    const std::vector<const FileType*> types = typesForFilter(filter);
    // With no known name in the filter the label is empty, and so is the extension list.
    options.filterName = types.empty() ? std::string() : types.front()->Label;
}

}  // namespace FileTypes
