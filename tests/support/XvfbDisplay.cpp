/*
 * Starts an Xvfb child process, learns from it which display it took, and points DISPLAY there. A
 * pipe carries the display number back, so start() returns only once the server has reported,
 * failed or run out of time. Stopping ends the child and waits for it; this also happens before a
 * new start and on destruction. Two free functions read the environment to choose the platform and
 * the screen size.
 */
#include "support/XvfbDisplay.h"

#include <QList>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

XvfbDisplay::~XvfbDisplay()
{
    stop();
}

bool XvfbDisplay::start(int width, int height)
{
    stop();
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error_ = QByteArray("pipe: ") + std::strerror(errno);
        return false;
    }
    // Width, height and colour depth, such as 1920x1080x24.
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The child inherits the pipe's write end under the same number, so Xvfb can be given it as
    // text.
    const std::string fd = std::to_string(pipeFds[1]);
    const pid_t child = fork();
    if (child < 0) {
        error_ = QByteArray("fork: ") + std::strerror(errno);
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    if (child == 0) {
        close(pipeFds[0]);
        // Its own process group, so a test killed by its timeout does not leave the server behind unseen.
        setpgid(0, 0);
        const int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", "+extension", "RANDR", static_cast<char *>(nullptr));
        // Reached only when exec fails. _exit skips the parent's exit handlers copied by fork, and
        // 127 is the status checked below to report a missing Xvfb.
        _exit(127);
    }
    // With the parent's copy closed, the child's exit ends the pipe, and the read returns 0
    // instead of waiting for the deadline.
    close(pipeFds[1]);
    pid_ = child;
    // Xvfb writes the display number it took, then a newline, once it accepts connections.
    QByteArray number;
    // One limit for the whole wait: each poll gets only the time that is left, however many pieces
    // the number arrives in.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!number.endsWith('\n')) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{pipeFds[0], POLLIN, 0};
        if (poll(&p, 1, int(left.count())) <= 0)
            break;
        char buffer[32];
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        number.append(buffer, int(n));
    }
    close(pipeFds[0]);
    number = number.trimmed();
    if (number.isEmpty()) {
        int status = 0;
        const bool exited = waitpid(pid_, &status, WNOHANG) == pid_;
        error_ = exited && WIFEXITED(status) && WEXITSTATUS(status) == 127
                     ? QByteArray("Xvfb is not installed (tools/setup installs it)")
                     : QByteArray("Xvfb did not report a display");
        stop();
        return false;
    }
    // A reply of "7" and a newline becomes ":7".
    display_ = ':' + number;
    qputenv("DISPLAY", display_);
    return true;
}

void XvfbDisplay::stop()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    // Makes a second stop() do nothing, so no signal goes to a process id that is no longer ours.
    pid_ = -1;
    display_.clear();
}

bool testRunsOnXvfb(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0)
            return false;
    const QByteArray display = qgetenv("KORVANE_TEST_DISPLAY");
    return display == "xvfb" || display.startsWith("xvfb:");
}

QSize testDisplaySize()
{
    const QByteArray display = qgetenv("KORVANE_TEST_DISPLAY");
    const qsizetype colon = display.indexOf(':');
    // "xvfb:1280x800" gives 1280 and 800; plain "xvfb" gives an empty list and so the default
    // size.
    const QList<QByteArray> size = (display.startsWith("xvfb:") || display.startsWith("offscreen:"))
                                       ? display.mid(colon + 1).split('x')
                                       : QList<QByteArray>{};
    // toInt() returns 0 for text that is not a number, so a malformed size falls back to the
    // default, as does one under 640 by 480.
    if (size.size() == 2 && size.at(0).toInt() >= 640 && size.at(1).toInt() >= 480)
        return QSize(size.at(0).toInt(), size.at(1).toInt());
    return QSize(1920, 1080);
}
