// SIGTERM and SIGINT: SDL turns them into a quit, which the program's loop sees as its
// windows being closed. A program that does not get round to it (stuck in a dialog of
// another process, in a long computation, in a display that went away) is ended by the
// signal's own default action a moment later, so that such a request always works. A
// program that has begun to exit is on its way: the backstop is called off then, since
// what runs at exit (a sanitizer's leak check, say) may take longer than the grace.

#include <signal.h>
#include <sys/time.h>

#include <array>
#include <cstdlib>

#include "diridodur/platform/system/posix/end_signals.h"

namespace diridodur::platform::posix {
namespace {

constexpr std::array<int, 2> END_SIGNALS = {SIGTERM, SIGINT};
// The time the program's own loop gets to end after the request.
constexpr long GRACE_MS = 600;

struct EndSignals {
    std::array<struct sigaction, END_SIGNALS.size()> previous{};  // SDL's handlers
    bool installed = false;
};
EndSignals es;
volatile sig_atomic_t received = 0;

void on_grace_over(int) {
    const int sig = received ? static_cast<int>(received) : SIGTERM;
    signal(sig, SIG_DFL);
    raise(sig);
}

void on_end_signal(int sig) {
    for (std::size_t i = 0; i < END_SIGNALS.size(); ++i) {
        if (END_SIGNALS[i] != sig) continue;
        const struct sigaction& p = es.previous[i];
        if (!(p.sa_flags & SA_SIGINFO) && p.sa_handler != SIG_DFL && p.sa_handler != SIG_IGN) p.sa_handler(sig);
    }
    if (received) return;
    received = sig;
    itimerval grace{};
    grace.it_value.tv_sec = GRACE_MS / 1000;
    grace.it_value.tv_usec = (GRACE_MS % 1000) * 1000;
    setitimer(ITIMER_REAL, &grace, nullptr);
}

void call_off_backstop() {
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
}

}  // namespace

void backstop_end_signals() {
    if (es.installed) return;
    es.installed = true;
    // Handlers registered later run first: this one before a sanitizer's leak check.
    std::atexit(call_off_backstop);
    struct sigaction alarm_action{};
    alarm_action.sa_handler = on_grace_over;
    sigemptyset(&alarm_action.sa_mask);
    sigaction(SIGALRM, &alarm_action, nullptr);
    for (std::size_t i = 0; i < END_SIGNALS.size(); ++i) {
        struct sigaction action{};
        action.sa_handler = on_end_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(END_SIGNALS[i], &action, &es.previous[i]);
        // A signal the user's shell told us to ignore stays ignored.
        if (es.previous[i].sa_handler == SIG_IGN) sigaction(END_SIGNALS[i], &es.previous[i], nullptr);
    }
}

}  // namespace diridodur::platform::posix
