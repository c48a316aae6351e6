// The plug-in's resource file: string lists, menus, icons and dialog names
// read from the TOML files of the resource folder (KorvelixPlugin.resources),
// or from the pack made of them.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace korvhost {

// The largest resource file read, a TOML file or the pack: far above what
// the plug-in's resources take, and a bound on what a device or a runaway
// file could feed in.
constexpr size_t kMaxResourceFileBytes = size_t(16) << 20;

// Reads every *.toml of the folder. A list number defined twice, a file
// that does not parse, or one that is no regular file of at most
// kMaxResourceFileBytes (a pipe, a device), fails with a message naming the
// file; a folder whose files give no string list (none there, or none in
// them) fails with a message naming the folder. The folder's
// resources.pack, made of the same files (writeResourcePack), stands for
// them and spares their parsing; a pack made of other files (one of them
// edited since), whose bytes no longer match its checksum, or that is no
// regular file of at most kMaxResourceFileBytes, is passed by.
bool loadResources(const std::string& folder, std::string* error);
// The resources loaded last came from the pack.
bool resourcesFromPack();
// Reads the *.toml of `folder` and writes their pack, resources.pack, into
// `packFolder` (at build time, beside the copies of the same files). False
// with loadResources' message when the files do not read, or when the pack
// cannot be written.
bool writeResourcePack(const std::string& folder, const std::string& packFolder, std::string* error);
// The folder beside a module: <dir>/KorvelixPlugin.resources.
std::string resourceFolderBeside(const std::string& modulePath);
void clearResources();

// String list look-up with a 1-based index; false when the list or entry is missing.
bool indexString(int listID, int index, std::string* out);
const std::vector<std::string>* stringList(int listID);
const std::vector<std::string>* menuItems(int menuID);
// The ID of a menu's first entry (the others follow by one): the menu's
// "first_id", 1 when it names none.
int menuFirstID(int menuID);
// Icons are listed by ID ([icon.N] with their name) and drawn from
// icons/N.svg of the resource folder. The file of an icon ID, "" when the
// resource file has no such icon.
std::string iconFile(int iconID);
// The size a dialog resource gives its window; false when it gives none.
bool dialogSize(int dialogID, int* width, int* height);
// Dialog name of a dialog resource, "" when none.
std::string dialogName(int dialogID);

// An item a dialog resource lays out ([[dialog.N.item]]: id, kind "button",
// "text", "edit" or "frame", rect as top, left, bottom, right, and its text:
// `text`, followed by entry `string` = [list, index] of a string list when
// it names one). The host makes them, in this order, before the dialog's
// init procedure runs.
struct DialogItemResource {
  int id = 0;
  int type = 0;  // the ADM item type
  int top = 0, left = 0, bottom = 0, right = 0;
  std::string text;
  int list = 0, index = 0;  // 0: no string-list entry
};
const std::vector<DialogItemResource>* dialogItems(int dialogID);

}  // namespace korvhost
