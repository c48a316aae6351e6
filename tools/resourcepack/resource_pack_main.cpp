// resource-pack FOLDER PACK_FOLDER: writes PACK_FOLDER/resources.pack, the
// resources of FOLDER's TOML files in the form the host reads without
// parsing them (run by the build; the TOML files stay the source).
#include <cstdio>
#include <string>

#include "platform/host/resources.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: resource-pack FOLDER PACK_FOLDER\n");
    return 2;
  }
  std::string error;
  if (!korvhost::writeResourcePack(argv[1], argv[2], &error)) {
    std::fprintf(stderr, "resource-pack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
