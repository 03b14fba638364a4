#include "diridodur/platform/system/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace diridodur::platform {
namespace {

bool has_terminal() {
    const int tty = open("/dev/tty", O_RDWR | O_NOCTTY);
    if (tty >= 0) close(tty);
    return tty >= 0 || isatty(0) || isatty(1) || isatty(2);
}

// Runs `body` in a child process of its own session (so this test process keeps its
// terminal, if it has one) and answers the child's exit code.
template <typename Body>
int in_own_session(Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(ReleaseTerminal, WithoutATerminalNothingIsGivenUp) {
    EXPECT_EQ(in_own_session([] {
                  const int null = open("/dev/null", O_RDWR);
                  for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
                  if (has_terminal()) return 2;
                  return release_terminal() ? 1 : 0;
              }),
              0);
}

TEST(ReleaseTerminal, GivesUpStreamsAndControllingTerminal) {
    // A pseudo-terminal as stdin, stdout, stderr and controlling terminal, as a program
    // started from a terminal window has; the child leads its session, the hard case.
    EXPECT_EQ(in_own_session([] {
                  const int master = posix_openpt(O_RDWR | O_NOCTTY);
                  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return 10;
                  const int slave = open(ptsname(master), O_RDWR);  // becomes the controlling terminal
                  if (slave < 0) return 11;
                  for (int fd = 0; fd <= 2; ++fd) dup2(slave, fd);
                  close(slave);
                  if (!has_terminal()) return 12;
                  if (!release_terminal()) return 13;
                  if (has_terminal()) return 14;
                  if (release_terminal()) return 15;  // nothing left to give up the second time
                  return 0;
              }),
              0);
}

}  // namespace
}  // namespace diridodur::platform
