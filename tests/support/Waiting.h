// Waiting in tests for what another thread or process does: the wait ends
// as soon as the condition holds; the limit only stops a test whose
// condition never comes, so it is far beyond what any machine needs.
#pragma once
#include <chrono>
#include <thread>

constexpr double kKorvPatienceSeconds = 60;

// Polls `condition` until it holds (true) or the patience runs out (false).
template <class Condition>
bool korvWaitUntil(Condition condition) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kKorvPatienceSeconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}
