#include "util/ending_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace yomidex {
namespace {

int pipeEnd = -1;  // the child's end of the pipe its steps write to

void first(int) { (void)!write(pipeEnd, "1", 1); }
void second(int) { (void)!write(pipeEnd, "2", 1); }

// Runs `body` in a child that `signal` then ends; gives what its steps
// wrote and how it ended.
std::string stepsOfAChild(void (*body)(), int signal, int& status) {
  int ends[2];
  if (pipe(ends) != 0) return "no pipe";
  pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    pipeEnd = ends[1];
    body();
    raise(signal);
    _exit(0);  // not reached where the signal ends the child
  }
  close(ends[1]);
  std::string written;
  char c;
  while (read(ends[0], &c, 1) == 1) written += c;
  close(ends[0]);
  waitpid(child, &status, 0);
  return written;
}

TEST(EndingSteps, RunLastFirstThenTheSignalEndsTheProgram) {
  int status = 0;
  std::string steps = stepsOfAChild(
      [] {
        addEndingStep(SIGTERM, first);
        addEndingStep(SIGTERM, second);
      },
      SIGTERM, status);
  EXPECT_EQ(steps, "21");
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

TEST(EndingSteps, AHandlerInstalledBeforeRunsAfterThem) {
  int status = 0;
  std::string steps = stepsOfAChild(
      [] {
        signal(SIGINT, [](int) {
          (void)!write(pipeEnd, "h", 1);
          _exit(7);
        });
        addEndingStep(SIGINT, first);
      },
      SIGINT, status);
  EXPECT_EQ(steps, "1h");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST(EndingSteps, AnIgnoredSignalStaysIgnored) {
  int status = 0;
  std::string steps = stepsOfAChild(
      [] {
        signal(SIGHUP, SIG_IGN);
        EXPECT_FALSE(addEndingStep(SIGHUP, first));
      },
      SIGHUP, status);
  EXPECT_EQ(steps, "");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace yomidex
