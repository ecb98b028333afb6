// The date, time and measuring helpers of the crew and calendar windows, and the date picker.

#include "support/ScriptedModalRunner.h"

#include "platform/util/DateUtil.h"
#include "platform/util/SelectDateViewController.h"

#include <QCalendarWidget>
#include <QFontMetrics>
#include <QLocale>
#include <QPushButton>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Runs the body with the process's time zone set to `zone`.
class TimeZoneScope {
public:
    // The old value is read in the initializer list, before the body overwrites it. The
    // environment belongs to the whole process, so scopes must nest, and other threads should not
    // be converting local times meanwhile.
    explicit TimeZoneScope(const char *zone) : old_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // The C library keeps its own copy of the zone rules; tzset() makes it take up the new TZ.
        tzset();
    }
    ~TimeZoneScope()
    {
        // A null array means TZ was not set at all. It is then removed again, because an empty TZ
        // would select UTC and not the system's own zone.
        if (old_.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", old_);
        tzset();
    }

private:
    QByteArray old_;
};

} // namespace

TEST(DateUtil, DaysAreCalendarDaysThatKeepTheTimeOfDay)
{
    const TimeZoneScope zone("America/Los_Angeles");
    // Across the spring change: the wall-clock time stays, though that day has 23 hours.
    const QDateTime start(QDate(2026, 3, 7), QTime(9, 30));
    // Adding 24 hours to 7 March 09:30 would give 10:30 on the 8th, as the clocks go forward that
    // night. The other rows step back over the end of a 28-day February and one day past a full
    // year.
    struct Case {
        qint64 days;
        QString stored;
    } cases[] = {{0, QStringLiteral("03/07/2026 09:30:00")},
                 {1, QStringLiteral("03/08/2026 09:30:00")},
                 {2, QStringLiteral("03/09/2026 09:30:00")},
                 {-7, QStringLiteral("02/28/2026 09:30:00")},
                 {366, QStringLiteral("03/08/2027 09:30:00")}};
    for (const auto &c : cases) {
        EXPECT_EQ(dateStringForDaysFromDate(c.days, start), c.stored) << c.days;
        EXPECT_EQ(dateWithDaysFromDate(c.days, start).time(), QTime(9, 30)) << c.days;
        EXPECT_EQ(localizedShortDateStringForDaysFromDate(c.days, start),
                  QLocale().toString(start.date().addDays(c.days), QLocale::ShortFormat));
    }
    // An invalid start date gives empty texts and an invalid date, whatever the number of days.
    EXPECT_EQ(dateStringForDaysFromDate(3, QDateTime()), QString());
    EXPECT_EQ(localizedShortDateStringForDaysFromDate(3, QDateTime()), QString());
    EXPECT_FALSE(dateWithDaysFromDate(3, QDateTime()).isValid());

    // The time is cut off, not rounded: one second before midnight still belongs to 8 March.
    const QDateTime midnight = justDateFromDate(QDateTime(QDate(2026, 3, 8), QTime(23, 59, 59)));
    EXPECT_EQ(midnight.date(), QDate(2026, 3, 8));
    EXPECT_EQ(midnight.time(), QTime(0, 0));
    EXPECT_FALSE(justDateFromDate(QDateTime()).isValid());
}

TEST(DateUtil, StoredTimesReadAsTheLocalisedTimeOfDay)
{
    // The expected text comes from the default locale, as the code's own does, so the test holds
    // on a machine set to any language.
    const QString nineThirty = QLocale().toString(QTime(9, 30), QLocale::ShortFormat);
    // A full stored date, a bare time and a padded time without seconds all show alike.
    // Out-of-range parts such as 25:61 give an empty text and are not carried over into the next
    // hour or day.
    struct Case {
        QString stored;
        QString shown;
    } cases[] = {{QStringLiteral("03/07/2026 09:30:00"), nineThirty},
                 {QStringLiteral("09:30:00"), nineThirty},
                 {QStringLiteral(" 09:30 "), nineThirty},
                 {QStringLiteral("25:61"), QString()},
                 {QStringLiteral("soon"), QString()},
                 {QString(), QString()}};
    for (const auto &c : cases)
        EXPECT_EQ(localizedTimeFromDate(c.stored), c.shown) << c.stored.toStdString();
}

// A typed time reads back in every form the fields show it in, in any locale, and in the forms people type;
// the stored form keeps the seconds.
TEST(DateUtil, TypedTimesReadInTheFormsShownAndTyped)
{
    // A default-constructed QLocale holds the current default. The default is shared by the whole
    // process, so it has to be put back after the loop or later tests would run in ja_JP.
    const QLocale before;
    for (const char *name : {"en_US", "en_GB", "de_DE", "fr_FR", "ja_JP"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        // The times have no seconds because the short form drops them and they could not come
        // back. The three cover a single-digit hour, an afternoon hour that needs its PM mark in a
        // 12-hour locale, and midnight, which such a locale shows as 12:00.
        for (const QTime &time : {QTime(9, 5), QTime(21, 45), QTime(0, 0)}) {
            const QString shown = localizedTimeFromDate(timeStringForTransportingFromDate(time));
            EXPECT_EQ(timeFromStringMultipleFormats(shown), time) << name << " " << shown.toStdString();
        }
    }
    QLocale::setDefault(before);
    // On the 12-hour clock 12:30 am is 00:30, while 9:05 pm adds twelve hours to give 21:05. A
    // stored date in front is skipped. Minutes past 59 make the text no time at all: 9:75 does not
    // become 10:15.
    struct Case {
        const char *typed;
        QTime time; // invalid: no time
    } cases[] = {
        {"9:05", QTime(9, 5)},
        {"09:05:37", QTime(9, 5, 37)},
        {"21:45", QTime(21, 45)},
        {"9.05", QTime(9, 5)},
        {"0905", QTime(9, 5)},
        {"9:05 pm", QTime(21, 5)},
        {"9:05PM", QTime(21, 5)},
        {"9 am", QTime(9, 0)},
        {"12:30 am", QTime(0, 30)},
        {" 7:15 ", QTime(7, 15)},
        {"03/09/2026 18:02:11", QTime(18, 2, 11)},
        {"   ", QTime()},
        {"", QTime()},
        {"lunch", QTime()},
        {"25:00", QTime()},
        {"9:75", QTime()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(timeFromStringMultipleFormats(QString::fromLatin1(c.typed)), c.time) << c.typed;
    EXPECT_EQ(timeStringForTransportingFromDate(QTime(9, 5, 37)), QStringLiteral("09:05:37"));
    // An invalid time is stored as an empty text, which reads back as no time.
    EXPECT_EQ(timeStringForTransportingFromDate(QTime()), QString());
}

// Stored texts are read as the wall-clock date and time they say, in any time zone, and order as they read.
TEST(DateUtil, StoredDateTimesReadAsTheyStand)
{
    const TimeZoneScope losAngeles("America/Los_Angeles");
    // A text is read whole or not at all: 02/30 comes with a good time and 24:00:00 with a good
    // date, yet both fields come back invalid. Leading zeros may be left out.
    struct Case {
        QString stored;
        QDate date;
        QTime time;
    } cases[] = {
        {QStringLiteral("03/07/2026 09:30:05"), QDate(2026, 3, 7), QTime(9, 30, 5)},
        // Inside the spring-forward gap of the zone: still the time written.
        {QStringLiteral("03/08/2026 02:30:00"), QDate(2026, 3, 8), QTime(2, 30)},
        {QStringLiteral("3/8/2026 7:05:09"), QDate(2026, 3, 8), QTime(7, 5, 9)},
        {QStringLiteral("02/30/2026 10:00:00"), QDate(), QTime()},
        {QStringLiteral("03/07/2026 24:00:00"), QDate(), QTime()},
        {QStringLiteral("0x/07/2026 09:30:05"), QDate(), QTime()},
        {QStringLiteral("03/07/2026"), QDate(), QTime()},
        {QString(), QDate(), QTime()},
    };
    for (const auto &c : cases) {
        // Date and time are held apart. Joined in a QDateTime of this zone, 02:30 on 8 March 2026
        // would be a moment that does not exist.
        const StoredDateTime read = storedDateTimeFromText(c.stored);
        EXPECT_EQ(read.date, c.date) << c.stored.toStdString();
        EXPECT_EQ(read.time, c.time) << c.stored.toStdString();
    }
    EXPECT_EQ(shortDateAndTimeFromStoredText(QStringLiteral("03/08/2026 02:30:00"), QLocale::c()),
              QLocale::c().toString(QDate(2026, 3, 8), QLocale::ShortFormat) + QStringLiteral(" 02:30:00"));
    EXPECT_EQ(shortDateAndTimeFromStoredText(QStringLiteral("later"), QLocale::c()), QString());
    // one after another, as a table asks: each text in its own locale and day
    const struct {
        const char *stored;
        QLocale locale;
        QDate date;
        const char *time;
    } shown[] = {
        {"03/08/2026 23:59:59", QLocale(QLocale::English, QLocale::UnitedStates), QDate(2026, 3, 8),
         "23:59:59"},
        {"03/08/2026 00:00:01", QLocale(QLocale::German, QLocale::Germany), QDate(2026, 3, 8), "00:00:01"},
        {"03/08/2026 10:05:00", QLocale(QLocale::German, QLocale::Germany), QDate(2026, 3, 8), "10:05:00"},
        {"12/31/2026 10:05:00", QLocale(QLocale::German, QLocale::Germany), QDate(2026, 12, 31), "10:05:00"},
        {"12/31/2026 19:45:09", QLocale(QLocale::English, QLocale::UnitedKingdom), QDate(2026, 12, 31),
         "19:45:09"},
    };
    for (const auto &c : shown)
        EXPECT_EQ(shortDateAndTimeFromStoredText(QString::fromLatin1(c.stored), c.locale),
                  c.locale.toString(c.date, QLocale::ShortFormat) + QLatin1Char(' ') + QLatin1String(c.time))
            << c.stored << " " << c.locale.name().toStdString();

    const auto key = [](const char *text) {
        return storedDateTimeFromText(QString::fromLatin1(text)).sortKey();
    };
    // A text that cannot be read sorts before even a very old date, so such rows gather at one
    // end.
    EXPECT_LT(key("garbage"), key("01/01/1900 00:00:00"));
    // As plain text "12/31/2025" would come after "01/01/2026"; the key has to put the year first.
    EXPECT_LT(key("12/31/2025 23:59:59"), key("01/01/2026 00:00:00"));
    EXPECT_LT(key("03/08/2026 01:59:59"), key("03/08/2026 02:30:00"));
    // The key comes from the values read, not the text, so missing zeros make no difference.
    EXPECT_EQ(key("3/8/2026 7:05:09"), key("03/08/2026 07:05:09"));
}

TEST(DateUtil, HeightGrowsWithTheLinesATextWrapsTo)
{
    QFont font(QStringLiteral("Helvetica"));
    // A size in pixels keeps the result independent of the screen's resolution.
    font.setPixelSize(10);
    const qreal one = heightInWidthWithFont(QStringLiteral("Short"), 300, font);
    EXPECT_GT(one, 0);
    // No text takes no height, not the height of one empty line.
    EXPECT_EQ(heightInWidthWithFont(QString(), 300, font), 0);
    const QString long_ = QStringLiteral("word ").repeated(40).trimmed();
    // Five lines is a loose lower bound, as the exact wrapping depends on the font the machine
    // supplies.
    EXPECT_GE(heightInWidthWithFont(long_, 100, font), 5 * one) << "wrapped at word boundaries";
    EXPECT_NEAR(heightInWidthWithFont(QStringLiteral("a\nb\nc"), 300, font), 3 * one, 1)
        << "lines as they stand";
}

// The kept widths answer for the text and the font asked about: the same name in a bolder or larger font, or
// a name edited by one letter, is measured again.
TEST(DateUtil, AWidthIsTheOneOfItsOwnTextAndFont)
{
    QFont plain(QStringLiteral("Helvetica"));
    plain.setPixelSize(13);
    QFont bold = plain;
    bold.setBold(true);
    QFont large = plain;
    large.setPixelSize(26);
    const QString boat = QStringLiteral("Rowing boat with oars");
    // The first row comes back last, after four others, so a fresh width and one asked for again
    // are both compared with QFontMetrics.
    const struct {
        QString text;
        QFont font;
    } cases[] = {{boat, plain},
                 {boat, bold},
                 {boat, large},
                 {boat + QLatin1Char('s'), plain},
                 {QStringLiteral("Oar"), plain},
                 {boat, plain}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(c.font.pixelSize()) +
                     (c.font.bold() ? " bold" : ""));
        EXPECT_EQ(widthWithFont(c.text, c.font), QFontMetrics(c.font).horizontalAdvance(c.text));
    }
    EXPECT_GT(widthWithFont(boat, large), widthWithFont(boat, plain));
    EXPECT_EQ(widthWithFont(QString(), plain), 0);
}

namespace {

// Keeps the answers in order, an invalid date included, and closes the popover itself through the
// view it is handed.
struct Picked : SelectDateViewDelegate {
    QList<QDate> selected;
    int cancelled = 0;
    void selectDateViewWantsToSelectDate(SelectDateViewController *view, const QDate &date) override
    {
        selected << date;
        view->closePopover();
    }
    void selectDateViewWantsToCancel(SelectDateViewController *view) override
    {
        ++cancelled;
        view->closePopover();
    }
};

} // namespace

TEST(SelectDateViewController, AnswersTheDelegateWithTheDatePickedNoneOrCancel)
{
    Picked delegate;
    SelectDateViewController picker(QDate(2026, 5, 4));
    picker.setDelegate(&delegate);
    QWidget anchor;
    picker.showPopover(&anchor);
    // back() on an empty list is undefined, so the test must stop if no popover was asked for.
    ASSERT_FALSE(ScriptedModalRunner::instance().asked().isEmpty());
    EXPECT_EQ(ScriptedModalRunner::instance().asked().back().kind, ModalRequest::Kind::Popover);
    EXPECT_EQ(ScriptedModalRunner::instance().asked().back().name,
              QStringLiteral("SelectDateViewController"));
    EXPECT_EQ(picker.calendar->selectedDate(), QDate(2026, 5, 4));

    picker.calendar->setSelectedDate(QDate(2026, 5, 9));
    picker.cmdSelect->click();
    picker.cmdClear->click();
    picker.cmdCancel->click();
    ASSERT_EQ(delegate.selected.size(), 2);
    EXPECT_EQ(delegate.selected.at(0), QDate(2026, 5, 9));
    EXPECT_FALSE(delegate.selected.at(1).isValid()) << "Clear answers no date";
    EXPECT_EQ(delegate.cancelled, 1);
    // Clear and Cancel only tell the delegate; the date the picker holds stays the one last
    // selected.
    EXPECT_EQ(picker.date(), QDate(2026, 5, 9));

    // Braces are needed: with round brackets this line would declare a function and not an object.
    SelectDateViewController undated{QDate()};
    undated.view();
    EXPECT_EQ(undated.calendar->selectedDate(), QDate::currentDate()) << "no date opens on today";
}
