#pragma once

#include <QByteArray>
#include <QSize>
#include <sys/types.h>

// An X server of the test process's own: Xvfb started on a display number it picks itself (-displayfd), so
// test binaries running side by side never meet on one display. The process's DISPLAY points at it while it
// runs; it is stopped when this object goes.
class XvfbDisplay {
public:
    XvfbDisplay() = default;
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay &) = delete;
    XvfbDisplay &operator=(const XvfbDisplay &) = delete;

    // Starts the server with one screen of the given size; false (with the reason in error()) when Xvfb is
    // missing or does not come up within a few seconds.
    bool start(int width = 1920, int height = 1080);
    void stop();

    // ":N" while the server runs.
    QByteArray display() const { return display_; }
    QByteArray error() const { return error_; }

private:
    pid_t pid_ = -1;
    QByteArray display_;
    QByteArray error_;
};

// Whether this test process is to run on an X display of its own (KORVANE_TEST_DISPLAY=xvfb, or xvfb:WxH for
// a screen of that size) rather than on Qt's offscreen platform. Test listing (--gtest_list_tests) always
// runs offscreen.
bool testRunsOnXvfb(int argc, char **argv);
// The size of the test's screen: WxH from KORVANE_TEST_DISPLAY (xvfb:WxH, or offscreen:WxH for the offscreen
// platform's screen), else 1920 x 1080.
QSize testDisplaySize();
