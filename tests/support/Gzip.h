// gzip data as the gzip tool writes it (one member), for tests of readers of
// compressed files.
#pragma once
#include <string>

std::string korvGzip(const std::string& bytes);
