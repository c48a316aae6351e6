// The copies of the device-services bundle passed by, in the user's words.
#include "plugin/devicelink/QVRbundleCopies.h"

#include "plugin/devicelink/BundleLoader.h"

// Joins the loader's list of passed-by copies and their reasons into one message, then picks its
// ending by the folder in use.
std::string QVR_bundleCopiesPassedByText(CFURLRef usedFolderURL) {
  const auto& passed = QVR_bundleCopiesPassedBy();
  if (passed.empty()) return std::string();
  std::string text = "The device services in ";
  // Two entries read "A (x) and in B (y)", as k is 0 for the first.
  for (size_t k = 0; k < passed.size(); ++k)
    text += (k ? " and in " : "") + passed[k].path + " (" + passed[k].why + ")";
  text += " could not be loaded";
  char used[4096];
  // Null is tested first because the call needs a real URL; `true` resolves a relative one against
  // its base.
  if (usedFolderURL &&
      CFURLGetFileSystemRepresentation(usedFolderURL, true, reinterpret_cast<UInt8*>(used), sizeof used))
    return text + ", so those in " + used + "/" kQVR_FoundationBundleName " are used.";
  return text + ", and no other copy of them was found: no job can be sent to a plotter, but plot files can be "
                "written. Install them again with make install.";
}
