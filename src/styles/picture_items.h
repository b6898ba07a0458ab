// The program's 76 built-in pictures, each a picture item: asked for by its
// name, read from "<name>.png" in the resources folder on the first request
// that finds it, then held and shared for the rest of the run. A missing or
// unreadable file gives no picture (isNull) and is tried again next time.
// The items handle no errors: fw::NilObjectError from resourcesFolder reaches
// the caller.
#pragma once

#include <string>

#include "framework/folder_item.h"
#include "framework/picture.h"

// The 54 button-style items: each base name with "mac" (Aqua), as it is
// (WinXP) and with "sketch" (Sketch).
#define CX_STYLE_PICTURE_BASES(X)                                                          \
    X(exporticon) X(importicon) X(target) X(upaddservice) X(upeditservice)                \
        X(upgeneratepassword) X(upgoweb) X(upkeys) X(uplockbig) X(uplook) X(upmaximize2)  \
            X(upminimize2) X(uporganizeservice) X(uppasswordbig) X(uppasswordhelp)        \
                X(upremoveservice) X(uptextclip) X(upuserbig)

// The other 22 items.
#define CX_SINGLE_PICTURE_ITEMS(X)                                                          \
    X(BrushedPlatinum) X(WhiteMarble) X(WhiteMarbleFW3) X(foldericon) X(foldericonhighlight) \
        X(iconbookmark) X(icontextclip) X(iconother) X(stateall) X(statelogin)               \
            X(statebookmark) X(statetextclip2) X(stateothers) X(statealphabet)               \
                X(statemostused) X(staterecentlyused) X(statesubcatnone) X(statesubcatset)   \
                    X(quillonsoftwarelg) X(cxiconnew) X(steelsafe) X(importwarningicon)

namespace PictureItems {

#define CX_DECLARE_STYLE_ITEMS(base) \
    fw::Picture base##mac();         \
    fw::Picture base();              \
    fw::Picture base##sketch();
CX_STYLE_PICTURE_BASES(CX_DECLARE_STYLE_ITEMS)
#undef CX_DECLARE_STYLE_ITEMS

#define CX_DECLARE_SINGLE_ITEM(name) fw::Picture name();
CX_SINGLE_PICTURE_ITEMS(CX_DECLARE_SINGLE_ITEM)
#undef CX_DECLARE_SINGLE_ITEM

// The item of that name ("upaddservicemac", "stateall", ...); no picture for a
// name that is no item. A trailing ".png" is accepted.
fw::Picture pictureItem(const std::string& name);
// The item of a base name in a built-in style: "Aqua" adds "mac", "Sketch"
// adds "sketch", "WinXP" adds nothing; no picture for another style.
fw::Picture styleItem(const std::string& baseName, const std::string& builtInStyle);
// The name of the item whose held picture this is; "" for any other picture.
std::string pictureItemName(const fw::Picture& picture);

// "Resources" in the parent of the executable's folder (fw::executableFile).
// Throws fw::NilObjectError when there is no executable file or either of its
// two parent folders.
fw::FolderItem resourcesFolder();

// Tests only: empties every slot, as at the start of a run.
void forgetForTesting();

}  // namespace PictureItems
