// The child process on POSIX systems: fork and exec through /bin/sh, pipes,
// poll with a time limit.

#include "ChildProcess.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace tessaro_ns {
namespace Console {

struct ChildProcess::Platform {
    pid_t pid;
    int fdToChild;    // the child's standard input
    int fdFromChild;  // the child's standard output
};

namespace {

// The children running now, for the signal handler and the exit handler;
// a free slot holds 0.
const int MAX_CHILDREN = 1024;
std::atomic<pid_t> g_tblChildren[MAX_CHILDREN];

// The signals that end the tool, and what they did before the tool's
// handler took them over.
const int s_tblFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction g_tblOldActions[sizeof(s_tblFatalSignals) / sizeof(s_tblFatalSignals[0])];

// Kills every child and its process group; safe inside a signal handler.
void killAllChildren() {
    for (std::atomic<pid_t>& slot : g_tblChildren) {
        const pid_t pid = slot.load();
        if (pid > 0) {
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
        }
    }
}

// Ends the children, then lets the signal do what it did before.
void onFatalSignal(int sig) {
    killAllChildren();
    for (std::size_t i = 0; i < sizeof(s_tblFatalSignals) / sizeof(s_tblFatalSignals[0]); ++i) {
        if (s_tblFatalSignals[i] == sig) {
            sigaction(sig, &g_tblOldActions[i], nullptr);
        }
    }
    raise(sig);
}

// Takes over the fatal signals once, keeps a write to a child that has gone
// from ending the tool, and ends the children when the tool exits.
void installGuards() {
    static std::once_flag s_flgOnce;
    std::call_once(s_flgOnce, []() {
        struct sigaction actNew;
        std::memset(&actNew, 0, sizeof(actNew));
        actNew.sa_handler = onFatalSignal;
        sigemptyset(&actNew.sa_mask);
        for (std::size_t i = 0; i < sizeof(s_tblFatalSignals) / sizeof(s_tblFatalSignals[0]); ++i) {
            sigaction(s_tblFatalSignals[i], &actNew, &g_tblOldActions[i]);
            if (g_tblOldActions[i].sa_handler == SIG_IGN) {
                // A signal the tool was told to ignore stays ignored.
                sigaction(s_tblFatalSignals[i], &g_tblOldActions[i], nullptr);
            }
        }
        signal(SIGPIPE, SIG_IGN);
        std::atexit(killAllChildren);
    });
}

void registerChild(pid_t pid) {
    for (std::atomic<pid_t>& slot : g_tblChildren) {
        pid_t expected = 0;
        if (slot.compare_exchange_strong(expected, pid)) {
            return;
        }
    }
}

void unregisterChild(pid_t pid) {
    for (std::atomic<pid_t>& slot : g_tblChildren) {
        pid_t expected = pid;
        if (slot.compare_exchange_strong(expected, 0)) {
            return;
        }
    }
}

// Whether the child has ended; it stays to be reaped.
bool hasEnded(pid_t pid) {
    siginfo_t info;
    std::memset(&info, 0, sizeof(info));
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
        return true;
    }
    return info.si_pid == pid;
}

void closeFd(int& fd) {
    if (fd >= 0) {
        close(fd);
    }
    fd = -1;
}

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void execChild(const char* ptrScript, int fdIn, int fdOut, pid_t pidParent) {
    setpgid(0, 0);
#ifdef __linux__
    // Should the tool die without a chance to end it, the child goes too.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != pidParent) {
        _exit(127);
    }
#else
    (void)pidParent;
#endif
    signal(SIGPIPE, SIG_DFL);
    sigset_t setAll;
    sigemptyset(&setAll);
    sigprocmask(SIG_SETMASK, &setAll, nullptr);
    if (dup2(fdIn, 0) < 0 || dup2(fdOut, 1) < 0) {
        _exit(127);
    }
    execl("/bin/sh", "sh", "-c", ptrScript, static_cast<char*>(nullptr));
    _exit(127);
}

}  // namespace

ChildProcess::ChildProcess() {}

ChildProcess::~ChildProcess() {
    stop(0);
}

// Starts "exec COMMAND" in /bin/sh on two pipes that no other child
// inherits (they close on exec), in a process group of its own.
bool ChildProcess::start(const std::string& command, std::string& error) {
    stop(0);
    installGuards();
    int fdsIn[2];
    int fdsOut[2];
    if (pipe2(fdsIn, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    if (pipe2(fdsOut, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        close(fdsIn[0]);
        close(fdsIn[1]);
        return false;
    }
    const std::string strScript = "exec " + command;
    const pid_t pidParent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        execChild(strScript.c_str(), fdsIn[0], fdsOut[1], pidParent);
    }
    close(fdsIn[0]);
    close(fdsOut[1]);
    if (pid < 0) {
        error = std::string("cannot start a process: ") + std::strerror(errno);
        close(fdsIn[1]);
        close(fdsOut[0]);
        return false;
    }
    // Also here, so that the group exists whichever process runs first.
    setpgid(pid, pid);
    registerChild(pid);
    m_ptrPlatform.reset(new Platform{pid, fdsIn[1], fdsOut[0]});
    m_strPending.clear();
    m_flgSkipping = false;
    return true;
}

bool ChildProcess::writeLine(const std::string& line) {
    if (m_ptrPlatform == nullptr || m_ptrPlatform->fdToChild < 0) {
        return false;
    }
    const std::string strBytes = line + "\n";
    const char* ptrBytes = strBytes.data();
    std::size_t cbLeft = strBytes.size();
    while (cbLeft > 0) {
        const ssize_t cbDone = write(m_ptrPlatform->fdToChild, ptrBytes, cbLeft);
        if (cbDone < 0 && errno == EINTR) {
            continue;
        }
        if (cbDone <= 0) {
            return false;
        }
        ptrBytes += cbDone;
        cbLeft -= static_cast<std::size_t>(cbDone);
    }
    return true;
}

// Waits in short steps, so that the end of the child is noticed even while
// a process it started holds the pipe open: once it has ended, what is
// waiting in the pipe is still read, and then its output counts as closed.
int ChildProcess::readSome(char* ptrBuf, std::size_t cbSize, int msLimit) {
    if (m_ptrPlatform == nullptr || m_ptrPlatform->fdFromChild < 0) {
        return -1;
    }
    const int MS_STEP = 20;
    struct pollfd pfd = {m_ptrPlatform->fdFromChild, POLLIN, 0};
    int numReady = 0;
    for (int msLeft = msLimit; numReady == 0;) {
        const bool flgEnded = hasEnded(m_ptrPlatform->pid);
        const int msWait = flgEnded ? 0 : (msLeft < MS_STEP ? msLeft : MS_STEP);
        numReady = poll(&pfd, 1, msWait);
        if (numReady < 0 && errno == EINTR) {
            numReady = 0;
        }
        if (numReady == 0 && flgEnded) {
            return -1;
        }
        msLeft -= msWait;
        if (numReady == 0 && msLeft <= 0) {
            return 0;
        }
    }
    if (numReady < 0) {
        return -1;
    }
    for (;;) {
        const ssize_t cbRead = read(m_ptrPlatform->fdFromChild, ptrBuf, cbSize);
        if (cbRead < 0 && errno == EINTR) {
            continue;
        }
        return cbRead > 0 ? static_cast<int>(cbRead) : -1;
    }
}

// Closes the child's input, waits for it to leave, kills it when it does
// not, and reaps it.
void ChildProcess::stop(int msGrace) {
    if (m_ptrPlatform == nullptr) {
        return;
    }
    Platform& plat = *m_ptrPlatform;
    closeFd(plat.fdToChild);
    // Looks without reaping, so that the signal handler never meets a
    // number the system has given to another process.
    bool flgEnded = hasEnded(plat.pid);
    for (int msWaited = 0; !flgEnded && msWaited < msGrace; msWaited += 2) {
        usleep(2000);
        flgEnded = hasEnded(plat.pid);
    }
    // The whole group goes, also when the child has left by itself: the
    // processes it started would outlive it. The child, reaped only below,
    // keeps the group's number from being given to another.
    kill(-plat.pid, SIGKILL);
    if (!flgEnded) {
        kill(plat.pid, SIGKILL);
    }
    unregisterChild(plat.pid);
    int status = 0;
    while (waitpid(plat.pid, &status, 0) < 0 && errno == EINTR) {
    }
    closeFd(plat.fdFromChild);
    m_ptrPlatform.reset();
}

void setBinaryStandardInput() {}

}  // namespace Console
}  // namespace tessaro_ns
