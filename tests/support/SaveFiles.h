// The put-file dialog of a test's run answered with one folder: every file
// the plug-in saves goes there, under the name it proposed.
#pragma once
#include <filesystem>

#include "platform/carbon/CarbonHost.h"

inline void korvSaveFilesInto(const std::filesystem::path& out) {
  std::filesystem::create_directories(out);
  korvcarbon::setPutFileHandler([out](const korvcarbon::PutFileRequest& r) {
    korvcarbon::PutFileAnswer a;
    a.error = 0;
    a.folder = out.string();
    a.name = r.proposedName;
    return a;
  });
}
