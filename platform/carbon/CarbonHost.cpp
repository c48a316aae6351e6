// The host-set state of the Carbon stand-in: who answers the put-file dialog,
// which Navigation calls fail, and the reset between runs.
#include "platform/carbon/CarbonHost.h"

#include <mutex>

#include "platform/carbon/CarbonInternal.h"

namespace {

struct HostState {
  std::mutex mu;
  korvcarbon::PutFileHandler handler;
  korvcarbon::NavFailures failures;
};

HostState& state() {
  static HostState* s = new HostState;
  return *s;
}

}  // namespace

namespace korvcarbon {

void setPutFileHandler(PutFileHandler handler) {
  std::lock_guard<std::mutex> lock(state().mu);
  state().handler = std::move(handler);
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
