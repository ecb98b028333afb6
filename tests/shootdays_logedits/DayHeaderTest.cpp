// The day's header in the shoot-day window: times typed in the locale's forms and stored in one form, the
// stamps, the camera-wrap notice, the title and the weather notes, each stored on the day it was typed for.

#include "shootdays_logedits/LogEditsFixture.h"

#include "platform/appkit/Localized.h"
#include "platform/data/records/KorvaneReportGroup.h"
#include "platform/data/records/KorvaneReportGroupParticipant.h"
#include "platform/data/records/KorvaneReportGroupReport.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Unit.h"
#include "platform/util/DateUtil.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>

namespace {

class DayHeader : public LogEditsFixture {
protected:
    // The camera-wrap group: one participant with an address, one without.
    void mailCameraWraps()
    {
        auto group = b().insert<KorvaneReportGroup>([](KorvaneReportGroup &g) { g.setTitle("Camera Dept"); });
        b().insert<KorvaneReportGroupReport>([&](KorvaneReportGroupReport &l) {
            l.setKorvaneReportGroupUUID(group->korvaneReportGroupUUID());
            l.setKorvaneReportUUID(QStringLiteral("KORVANE0-0000-0102-94c3-4d5f896b19e9"));
        });
        for (const auto &[address, last] : {std::pair{"dp@example.org", "Reyes"}, std::pair{"", "Quiet"}}) {
            auto person = b().insert<Participant>([&](Participant &p) {
                p.setLastName(QString::fromLatin1(last));
                p.setEmailAddress(QString::fromLatin1(address));
            });
            b().insert<KorvaneReportGroupParticipant>([&](KorvaneReportGroupParticipant &l) {
                l.setKorvaneReportGroupUUID(group->korvaneReportGroupUUID());
                l.setParticipantUUID(person->participantUUID());
            });
        }
    }
    void showTimes() { vc->tbTabs->setCurrentIndex(vc->indexOfTab(QStringLiteral("timesTab"))); }
};

// A time typed in any accepted form is stored as "HH:mm:ss" and shown in the locale's form; a text that is no
// time is refused with the popover and nothing is stored; an empty field stores no time.
TEST_F(DayHeader, TypedTimesAreStoredInOneFormAndShownInTheLocales)
{
    const QLocale before;
    struct Case {
        const char *locale, *typed, *stored; // stored nullptr: refused
    } cases[] = {
        {"en_US", "7:15 AM", "07:15:00"},
        {"en_US", "19:40", "19:40:00"},
        {"en_US", "7:15 pm", "19:15:00"},
        {"en_GB", "07:15", "07:15:00"},
        {"en_GB", "0715", "07:15:00"},
        {"de_DE", "19:40", "19:40:00"},
        {"de_DE", "19.40", "19:40:00"},
        {"en_US", "lunch", nullptr},
        {"en_US", "   ", nullptr},
        {"de_DE", "25:10", nullptr},
        {"en_US", "", ""},
    };
    openLog();
    showTimes();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        production().getStripBoardDayForUUID(day->stripBoardDayUUID())->setCrewCallTime("06:00:00");
        production().getStripBoardDayForUUID(day->stripBoardDayUUID())->save();
        vc->tfCrewCall->setText(localizedTimeFromDate("06:00:00"));
        const int asked = askedCount();
        type(vc->tfCrewCall, QString::fromLatin1(c.typed));
        if (!c.stored) {
            EXPECT_EQ(storedDayField("CrewCallTime"), "06:00:00");
            EXPECT_EQ(vc->tfCrewCall->text(), QString::fromLatin1(c.typed)) << "the rejected text stays";
            ASSERT_EQ(askedCount(), asked + 1);
            EXPECT_EQ(runner().lastAsked().kind, ModalRequest::Kind::Popover);
            ASSERT_NE(vc->popover(), nullptr);
            vc->alertViewControllerDidClickButton(vc->popover(), 1);
            continue;
        }
        EXPECT_EQ(storedDayField("CrewCallTime"), QString::fromLatin1(c.stored));
        EXPECT_EQ(vc->tfCrewCall->text(), localizedTimeFromDate(QString::fromLatin1(c.stored)));
        EXPECT_EQ(askedCount(), asked);
    }
    QLocale::setDefault(before);
}

// A field ended with the text it shows stores nothing: the short form has no seconds, so the stored seconds
// would be lost and the wrap mailed again.
TEST_F(DayHeader, AFieldLeftAsItShowsKeepsTheStoredSeconds)
{
    day->setCameraWrapTime("19:05:37");
    day->setTimeOutLunch("12:30:45");
    day->save();
    mailCameraWraps();
    openLog();
    showTimes();
    const int asked = askedCount();
    for (QLineEdit *field : {vc->tfCamera, vc->tfLunchOut}) {
        const QString shown = field->text();
        type(field, shown);
    }
    EXPECT_EQ(storedDayField("CameraWrapTime"), "19:05:37");
    EXPECT_EQ(storedDayField("TimeOutLunch"), "12:30:45");
    EXPECT_TRUE(mails(asked).isEmpty());
}

// A new camera wrap is stored, then mailed once with the time as shown; the same wrap again (typed or
// stamped) is neither stored nor mailed; a wrap that could not be stored is not mailed.
TEST_F(DayHeader, ACameraWrapIsMailedOncePerNewTimeAfterItIsStored)
{
    mailCameraWraps();
    openLog();
    showTimes();
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    int asked = askedCount();
    type(vc->tfCamera, "19:10");
    EXPECT_EQ(storedDayField("CameraWrapTime"), "19:10:00");
    QStringList sent = mails(asked);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.front().contains("dp@example.org"));
    EXPECT_TRUE(sent.front().contains("Camera Wrapped at: " + localizedTimeFromDate("19:10:00")));
    EXPECT_TRUE(sent.front().contains(" - Camera Wrap"));

    asked = askedCount();
    type(vc->tfCamera, "7:10 PM"); // the same time in another form
    EXPECT_TRUE(mails(asked).isEmpty());
    EXPECT_EQ(vc->tfCamera->text(), "7:10 PM") << "left as typed";

    // A failing save mails nothing and keeps the stored wrap.
    b().db()->exec(
        "CREATE TRIGGER fail BEFORE UPDATE ON tblStripBoardDay BEGIN SELECT RAISE(ABORT, 'disk'); END");
    asked = askedCount();
    runner().answer(1); // the Error alert
    type(vc->tfCamera, "19:30");
    EXPECT_TRUE(mails(asked).isEmpty());
    EXPECT_EQ(storedDayField("CameraWrapTime"), "19:10:00");
    EXPECT_EQ(runner().lastAsked().title, "Error");
    b().db()->exec("DROP TRIGGER fail");

    // Clearing stores no wrap and mails nothing.
    asked = askedCount();
    type(vc->tfCamera, "");
    EXPECT_EQ(storedDayField("CameraWrapTime"), "");
    EXPECT_TRUE(mails(asked).isEmpty());
    QLocale::setDefault(QLocale::system());
}

// The stamps store the time now; the camera stamp pressed twice in one second mails once.
TEST_F(DayHeader, StampsStoreTheTimeNow)
{
    mailCameraWraps();
    openLog();
    showTimes();
    const int asked = askedCount();
    const QTime before = QTime::currentTime().addSecs(-1);
    for (QPushButton *stamp : {vc->cmdLunchOut, vc->cmdLunchIn, vc->cmdDinnerOut, vc->cmdDinnerIn,
                               vc->cmdSound, vc->cmdScript, vc->cmdCamera})
        QTest::mouseClick(stamp, Qt::LeftButton);
    for (const char *column : {"TimeOutLunch", "TimeInLunch", "TimeOutDinner", "TimeInDinner",
                               "SoundWrapTime", "ScriptWrapTime", "CameraWrapTime"}) {
        const QTime time = QTime::fromString(storedDayField(column), "HH:mm:ss");
        ASSERT_TRUE(time.isValid()) << column;
        EXPECT_LE(before.secsTo(time), 3) << column;
        EXPECT_GE(before.secsTo(time), 0) << column;
    }
    EXPECT_EQ(vc->tfSound->text(), localizedTimeFromDate(storedDayField("SoundWrapTime")));
    const QString wrap = storedDayField("CameraWrapTime");
    // Pressed again in the same second: the same wrap, not mailed again.
    if (QTime::currentTime().toString("HH:mm:ss") == wrap)
        QTest::mouseClick(vc->cmdCamera, Qt::LeftButton);
    EXPECT_EQ(mails(asked).size(), 1);
}

// Durations keep the whole number at the start of the text.
TEST_F(DayHeader, DurationsAreWholeNumbers)
{
    struct Case {
        const char *typed;
        qint64 stored;
        const char *shown;
    } cases[] = {{"45", 45, "45"}, {"30 min", 30, "30"}, {"-15", -15, "-15"}, {"abc", 0, "0"}, {"", 0, "0"}};
    openLog();
    showTimes();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        type(vc->tfLunchDuration, QString::fromLatin1(c.typed));
        EXPECT_EQ(storedDayField("LunchDuration").toLongLong(), c.stored);
        EXPECT_EQ(vc->tfLunchDuration->text(), QString::fromLatin1(c.shown));
    }
    EXPECT_EQ(storedDayField("TimeOutLunch"), "");
}

// A time typed and left open while another day is chosen is stored on the day it was typed for.
TEST_F(DayHeader, AnEditOpenWhenAnotherDayIsChosenIsStoredOnItsOwnDay)
{
    openLog();
    showTimes();
    vc->tfScript->setFocus();
    QTest::keyClicks(vc->tfScript, "18:20");
    vc->tfTitle->setFocus();
    vc->tfTitle->selectAll();
    QTest::keyClicks(vc->tfTitle, "Harbour Night");
    vc->tfWeatherNotes->setFocus();
    QTest::keyClicks(vc->tfWeatherNotes, "Rain at six");
    chooseDay(otherDay);
    EXPECT_EQ(storedDayField("ScriptWrapTime"), "18:20:00");
    EXPECT_EQ(storedDayField("ScriptWrapTime", otherDay), "");
    EXPECT_EQ(storedDayField("Title"), "Harbour Night");
    EXPECT_EQ(storedDayField("WeatherNotes"), "Rain at six");
    EXPECT_EQ(storedDayField("WeatherNotes", otherDay), "");
    EXPECT_EQ(vc->tfTitle->text(), "Day 2");
}

// The title is unique in its unit and never empty; the day's row of the list shows a new one.
TEST_F(DayHeader, TitlesAreUniqueInTheUnitAndNeverEmpty)
{
    auto second = b().insert<Unit>([](Unit &u) { u.setTitle("Second Unit"); });
    auto elsewhere = b().addShootDay(3);
    elsewhere->setUnitUUID(second->unitUUID());
    elsewhere->setTitle("Harbour");
    elsewhere->save();
    openLog();
    struct Case {
        const char *typed;
        const char *message; // the alert's message key, nullptr: stored
        const char *stored;
    } cases[] = {
        {"Day 2", "taken", "Day 1"},     {"", "MESSAGE114", "Day 1"}, {"Harbour", nullptr, "Harbour"},
        {"Harbour", nullptr, "Harbour"}, {"  ", nullptr, "  "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const int asked = askedCount();
        if (c.message)
            runner().answer(1);
        type(vc->tfTitle, QString::fromLatin1(c.typed));
        EXPECT_EQ(storedDayField("Title"), QString::fromLatin1(c.stored));
        EXPECT_EQ(vc->tfTitle->text(), QString::fromLatin1(c.stored));
        if (!c.message) {
            EXPECT_EQ(askedCount(), asked);
            continue;
        }
        ASSERT_EQ(askedCount(), asked + 1);
        const ModalRequest alert = runner().lastAsked();
        EXPECT_EQ(alert.title, localized("SHOOTDAY"));
        if (QString::fromLatin1(c.message) == "taken")
            EXPECT_TRUE(
                alert.message.contains("Day 2") &&
                alert.message.contains(production().unitTitleForStripBoardDayUUID(day->stripBoardDayUUID())))
                << alert.message.toStdString();
        else
            EXPECT_EQ(alert.message, localized(QString::fromLatin1(c.message)));
    }
    const int row = vc->shootDayListModel()->rowOfStripBoardDayUUID(day->stripBoardDayUUID());
    EXPECT_TRUE(vc->shootDayListModel()->index(row).data().toString().contains("  ") ||
                vc->shootDayListModel()->dayAtRow(row)->title() == "  ");
}

// Weather notes are stored when their editing ends, and only those who may change the day may type in them.
TEST_F(DayHeader, WeatherNotesAreStoredByThoseWhoMayChangeTheDay)
{
    auto stranger = b().insert<Participant>([](Participant &p) { p.setLastName("Stranger"); });
    openLog();
    vc->tbTabs->setCurrentIndex(vc->indexOfTab(QStringLiteral("weatherTab")));
    EXPECT_FALSE(vc->tfWeatherNotes->isReadOnly());
    vc->tfWeatherNotes->setFocus();
    QTest::keyClicks(vc->tfWeatherNotes, "Fog until ten");
    vc->tfTitle->setFocus();
    EXPECT_EQ(storedDayField("WeatherNotes"), "Fog until ten");

    production().setCurrentUser(production().getParticipantForUUID(stranger->participantUUID()));
    chooseDay(otherDay);
    vc->tbTabs->setCurrentIndex(vc->indexOfTab(QStringLiteral("timesTab")));
    vc->tbTabs->setCurrentIndex(vc->indexOfTab(QStringLiteral("weatherTab")));
    EXPECT_TRUE(vc->tfWeatherNotes->isReadOnly());
}

} // namespace

// Each time field of the Times tab shows a time with its seconds and AM/PM whole, not clipped.
TEST_F(DayHeader, EveryTimeFieldShowsATimeWithSecondsWhole)
{
    openLog();
    showTimes();
    QWidget *window = vc->tbTabs->window();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QWidget *tab = vc->tbTabs->currentWidget();
    const QString shown = QStringLiteral("07:00:00 PM");
    int fields = 0;
    for (QLineEdit *field : tab->findChildren<QLineEdit *>()) {
        if (!field->objectName().startsWith(QLatin1String("tf")) ||
            field->objectName().contains(QLatin1String("Duration")))
            continue;
        ++fields;
        QStyleOptionFrame frame;
        frame.initFrom(field);
        frame.rect = field->rect();
        frame.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, field);
        const QRect text = field->style()->subElementRect(QStyle::SE_LineEditContents, &frame, field);
        const int room = text.width() - field->textMargins().left() - field->textMargins().right() - 4;
        EXPECT_GE(room, field->fontMetrics().horizontalAdvance(shown))
            << field->objectName().toStdString() << " is " << field->width() << " wide";
    }
    EXPECT_EQ(fields, 12);
}
