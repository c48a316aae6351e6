// The host-set state of the Carbon stand-in: who answers the put-file dialog,
// which Navigation calls fail, and the reset between runs.
#include "platform/carbon/CarbonHost.h"

#include <filesystem>
#include <mutex>

#include "platform/carbon/CarbonInternal.h"

namespace {

// Keeps what the host has set for the put-file dialog in one process-wide object, written by the
// korvcarbon setters and read as copies by the korvcarbon_internal getters. One mutex guards both
// fields and is released before a fetched handler can be called.
struct HostState {
  std::mutex mu;
  korvcarbon::PutFileHandler handler;
  korvcarbon::NavFailures failures;
};

HostState& state() {
  // Never deleted, so it can still be used while other static objects are destroyed at exit.
  static HostState* s = new HostState;
  return *s;
}

}  // namespace

namespace korvcarbon {

void setPutFileHandler(PutFileHandler handler) {
  std::lock_guard<std::mutex> lock(state().mu);
  state().handler = std::move(handler);
}

PutFileAnswer saveUnderAFreeName(const std::string& folder, const std::string& proposedName) {
  PutFileAnswer answer;
  answer.error = noErr;
  answer.folder = folder;
  answer.name = proposedName;
  auto taken = [&folder](const std::string& name) {
    std::error_code ec;
    // Just a clear "not found" makes a name free; a status that cannot be read counts as taken.
    return std::filesystem::symlink_status(std::filesystem::path(folder) / name, ec).type() !=
           std::filesystem::file_type::not_found;
  };
  // With "plot" and "plot-2" taken, this gives "plot-3". The search ends at "-999", tested or not.
  for (int n = 2; taken(answer.name) && n < 1000; ++n) answer.name = proposedName + "-" + std::to_string(n);
  return answer;
}

void setNavFailures(const NavFailures& failures) {
  std::lock_guard<std::mutex> lock(state().mu);
  state().failures = failures;
}

void reset() {
  korvcarbon_internal::resetFiles();
  std::lock_guard<std::mutex> lock(state().mu);
  state().handler = nullptr;
  state().failures = NavFailures{};
}

}  // namespace korvcarbon

namespace korvcarbon_internal {

korvcarbon::PutFileHandler putFileHandler() {
  std::lock_guard<std::mutex> lock(state().mu);
  return state().handler;
}

korvcarbon::NavFailures navFailures() {
  std::lock_guard<std::mutex> lock(state().mu);
  return state().failures;
}

}  // namespace korvcarbon_internal
