// The File Manager's error codes in words, for the messages that name a file
// or folder that could not be made, opened or written.
#include "plugin/core/QVRfileErrors.h"

namespace {

struct QVR_FileErrorText {
  OSErr err;
  const char* text;
};
// clang-format off
const QVR_FileErrorText kQVR_FileErrorTexts[] = {
  {dirFulErr,       "the folder is full"},
  {dskFulErr,       "the disk is full"},
  {ioErr,           "input/output error"},
  {bdNamErr,        "the name cannot be used"},
  {tmfoErr,         "too many files are open"},
  {fnfErr,          "it was not found"},
  {wPrErr,          "the disk is read-only"},
  {fLckdErr,        "it is locked"},
  {vLckdErr,        "the disk is locked"},
  {fBsyErr,         "it is in use"},
  {dupFNErr,        "an item of that name is already there"},
  {permErr,         "permission denied"},
  {afpAccessDenied, "permission denied"},
  {memFullErr,      "out of memory"},
  {dirNFErr,        "a folder on its way is missing"},
  {diffVolErr,      "the two are on different disks"},
  {fileBoundsErr,   "the file would pass the file size limit"},
};
// clang-format on

}  // namespace

std::string QVR_fileErrorText(OSErr err) {
  const std::string code = "error " + std::to_string((int)err);
  for (const QVR_FileErrorText& row : kQVR_FileErrorTexts)
    if (row.err == err) return std::string(row.text) + ", " + code;
  return code;
}
