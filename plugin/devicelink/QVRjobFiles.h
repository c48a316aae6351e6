// Names and creation of the items of a plot job: the folders of the spool
// tree and the job-ticket and plot files in them. A name taken from the
// document or from the user is made one usable folder entry first; a name
// with a number is made by trying the numbers in turn until one is free.
#pragma once
#include <functional>
#include <string>

#include "platform/carbon/CarbonTypes.h"
#include "platform/corefoundation/CFString.h"
#include "plugin/core/QVRmacRoman.h"

// Most candidates a numbered name may try: the counter never reaches this.
enum : UInt32 { kQVR_MaxNameNumber = 999 };
// Bytes of one folder entry once in UTF-8, and its UTF-16 units.
enum : size_t { kQVR_MaxEntryBytes = 255, kQVR_MaxEntryUnits = 255 };

// One usable folder entry made of `base` and `tail`: in `base`, '/' and
// control characters (C0, DEL and C1: a name printed as a path must not
// steer a terminal) become '_' and broken UTF-16 is dropped; then `base` is
// cut (never inside a surrogate pair, never `tail`) so that the whole holds at
// most `maxBytes` bytes in UTF-8 and kQVR_MaxEntryUnits units; a whole of
// "." or ".." becomes "_". `tail` is the caller's and is taken as it is.
std::u16string QVR_safeName(const std::u16string& base, const std::u16string& tail = u"",
                            size_t maxBytes = kQVR_MaxEntryBytes);

// The characters of `s` ("" for none).
std::u16string QVR_charsOf(CFStringRef s);

// A name given as `count` bytes of UTF-8 that may have been cut short inside
// its last character (an FSSpec's name holds at most 63 bytes): the whole
// characters are kept and the cut one dropped. Bytes that are no UTF-8 at all
// are read as Mac Roman, the encoding of names made by older systems.
std::u16string QVR_nameFromBytes(const unsigned char* bytes, size_t count);

// `name` in UTF-8, for a message ("" when it cannot be converted).
std::string QVR_utf8Of(const std::u16string& name);

// The path of the item `ref` names, in UTF-8, for a message ("?" when it
// cannot be had).
std::string QVR_pathOf(const FSRef& ref);

// Whole number `n` as the host's number-to-text conversion writes it.
std::u16string QVR_numberText(UInt32 n);

// `base` for number 1, else `base` + "-" + the number.
std::u16string QVR_numberedName(const std::u16string& base, UInt32 number);

// The folder "QVR_Not_Sent" inside `jobFolder`, where plot files that were
// not sent are kept apart: found, or made. False when it cannot be had (an
// item of that name that is no folder included).
bool QVR_notSentFolder(const FSRef& jobFolder, FSRef* apart);

// Moves the document folder `folder` into the archive project folder
// `archive`: under its own name, or, when the archive holds that name
// already (a folder put there meanwhile), under the first free one of that
// name with "-2", "-3" and so on, so that no folder whose job is over stays
// in processing for want of a name. A folder in `archive` already stays.
// The result of the last move tried.
OSErr QVR_moveIntoArchive(const FSRef& folder, const FSRef& archive);

enum class QVR_NewItem {
  kMade,         // *made and *name hold the new item
  kUnnamed,      // a candidate name is empty or too long: nothing touched
  kFailed,       // the file system refused for another reason than the name being taken
  kNamesUsedUp,  // every number up to kQVR_MaxNameNumber was taken
};

// Makes the first free item `nameFor(n)` in `folder`, for n = *number,
// *number + 1 and so on, exclusively: a name that is taken moves *number on
// (and kNamesUsedUp once it reaches kQVR_MaxNameNumber); an existing item is
// never reused. A folder when `makeFolder`, else an empty file. *number is
// the number of the item made, or the last one tried. `madeSpec` (may be
// null) receives the new item's FSSpec, as the creation gives it.
QVR_NewItem QVR_makeFirstFreeItem(const FSRef& folder, bool makeFolder, UInt32* number,
                                  const std::function<std::u16string(UInt32)>& nameFor, FSRef* made,
                                  std::u16string* name, FSSpec* madeSpec = nullptr);
