// Pictures of dialogs: the host draws a dialog and its items into a PNG file
// (cairo), with the items' own draw procedures drawing through the drawer
// suite and icons of the resource file (SVG, librsvg). Nothing of cairo shows
// here. This unit alone links the picture libraries; it lives in the library
// korv_hostpicture, which only what draws pictures links.
#pragma once
#include <string>
#include <vector>

#include "platform/host/drawer.h"
#include "platform/sdk/SPTypes.h"

namespace korvhost {

// Draws the dialog as a user sees it (a title bar, then every shown item in
// creation order) into a PNG file. False with a message when the file cannot
// be written.
bool writeDialogPicture(ADMDialogRef dialog, const std::string& path, std::string* error);
// What a user would find wrong in the dialog's picture, one line a fault
// naming the item: an item that shows but leaves no ink in its rectangle,
// an item reaching out of the window, a text cut by its item, bytes that are
// no text, a figure whose unit (the static text beside it on its row)
// touches it or stands far from it. Empty when the picture is whole.
std::vector<std::string> pictureFaults(ADMDialogRef dialog);

}  // namespace korvhost
