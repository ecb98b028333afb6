#pragma once

#include <QObject>
#include <functional>

class QTimer;

// A timer on the main event loop that calls its function every interval until stopped. It belongs to its
// owner (a window controller, a document) and goes with it, so it never fires for an owner that is gone; the
// owner stops it when its window closes.
class RepeatingTimer : public QObject {
public:
    // A timer that is not yet running.
    RepeatingTimer(QObject *owner, int intervalMs, std::function<void()> fn);
    ~RepeatingTimer() override;

    // A timer already running, owned by `owner`.
    static RepeatingTimer *scheduled(QObject *owner, int intervalMs, std::function<void()> fn);

    void start();
    void stop();
    bool isRunning() const;
    int interval() const;
    // Changes the interval; a running timer starts its new interval from now.
    void setInterval(int intervalMs);
    // How often it has fired since it was made.
    int fireCount() const { return fires_; }

private:
    QTimer *timer_;
    std::function<void()> fn_;
    int fires_ = 0;
};
