/*
 * Runs the added steps from one signal handler, then gives the signal back to its earlier action.
 * addEndingStep fills the signal's entry in a fixed table and installs runStepsAndEnd with the
 * first step; the handler reads steps and count as atomics, taking no lock.
 */
#include "util/ending_signals.h"

#if !defined(_WIN32)
#include <signal.h>

#include <atomic>
#endif

namespace yomidex {

#if defined(_WIN32)

bool addEndingStep(int, void (*)(int)) { return false; }

#else

namespace {

// The signals steps may be added to, and for each its steps and the action
// it had before them.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

struct Steps {
  std::atomic<void (*)(int)> step[kMostEndingSteps] = {};
  std::atomic<int> count{0};
  struct sigaction before {};
  bool installed = false;
};
Steps steps[kSignalCount];

int slotOf(int signal) {
  for (int s = 0; s < kSignalCount; ++s) {
    if (kEndingSignals[s] == signal) return s;
  }
  return -1;
}

void runStepsAndEnd(int signal) {
  int s = slotOf(signal);
  if (s < 0) return;
  for (int i = steps[s].count.load() - 1; i >= 0; --i) {
    if (void (*step)(int) = steps[s].step[i].load()) step(signal);
  }
  // Restoring comes first, or the raised signal would run the steps again. The signal is blocked
  // while its handler runs, so the earlier action takes it on return.
  sigaction(signal, &steps[s].before, nullptr);
  raise(signal);
}

}  // namespace

bool addEndingStep(int signal, void (*step)(int)) {
  int s = slotOf(signal);
  if (s < 0) return false;
  Steps& of = steps[s];
  if (!of.installed) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0) return false;
    if (current.sa_handler == SIG_IGN) return false;
    of.before = current;
    struct sigaction handler {};
    handler.sa_handler = runStepsAndEnd;
    sigemptyset(&handler.sa_mask);
    if (sigaction(signal, &handler, nullptr) != 0) return false;
    of.installed = true;
  }
  int at = of.count.load();
  if (at == kMostEndingSteps) return false;
  // Stored before the count grows, so a signal between the two lines finds no unfilled step.
  of.step[at].store(step);
  of.count.store(at + 1);
  return true;
}

#endif

}  // namespace yomidex
