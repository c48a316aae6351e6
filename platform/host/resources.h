// The plug-in's resource file: string lists, menus, icons and dialog names
// read from the TOML files of the resource folder (KorvelixPlugin.resources).
#pragma once
#include <string>
#include <vector>

namespace korvhost {

// Reads every *.toml of the folder. A list number defined twice, or a file
// that does not parse, fails with a message naming the file.
bool loadResources(const std::string& folder, std::string* error);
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

}  // namespace korvhost
