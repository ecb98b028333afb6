#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class RepeatingTimer;

// The stopwatch of a window: a read-only field showing the time, a start/stop button and a reset button.
// Started, it counts on a timer and shows the time cut to hundredths; stopped, it shows the time rounded
// and a new start resumes from it; reset goes back to zero, and a running stopwatch runs on from zero.
// The window wires its buttons to start, stop and reset and guards them as it needs.
class Stopwatch : public QObject {
public:
    // The field and buttons belong to the window; the stopwatch only sets their texts.
    Stopwatch(QObject *owner, QLineEdit *field, QPushButton *startStop, QPushButton *reset);

    bool running() const { return timer_ != nullptr; }
    // Starts the count, resuming after a stop.
    void start();
    // Stops the count and shows its time rounded.
    void stop();
    // Back to zero; a running stopwatch runs on from zero.
    void reset();
    // The timer stops without a word on screen (the window is closing).
    void halt();
    // Shows the running time; called on every tick of the timer.
    void tick();
    // The time counted up to the last stop, in seconds.
    double elapsedSeconds() const { return double(elapsedMs_) / 1000.0; }

    // The clock the stopwatch reads, in milliseconds (the system's steady clock unless set; an empty
    // function sets it back).
    void setClock(std::function<qint64()> clock) { clock_ = std::move(clock); }

    // A time as a stopwatch shows it: "1:15.25", "9.50"; hundredths rounded or cut.
    static QString text(double seconds, bool rounded);

private:
    qint64 now() const;
    void startTimer();
    void stopTimer();

    QLineEdit *field_;
    QPushButton *startStop_;
    QPushButton *reset_;
    std::function<qint64()> clock_;
    std::optional<qint64> startedMs_;
    qint64 elapsedMs_ = 0;
    RepeatingTimer *timer_ = nullptr;
};
