// The questions the shot window asks about a shot's slate, met as a user meets them: a slate typed into the
// slate field and Return pressed. Each question says in words what it is about, never its key.

#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"
#include "support/ShotWindowFixture.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

// What an alert showed the user.
struct Shown {
    QString title, message;
    QStringList buttons;
    bool messageInTheWindow = false;
};

class SlateQuestionsByHand : public ShotWindowFixture {
protected:
    void SetUp() override { setUpDay(1); }
    void showWindow()
    {
        w->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window()));
    }
    // The slate field clicked into, what it holds selected, `text` typed (an empty text deletes what it
    // holds) and Return.
    void typeSlate(const QString &text)
    {
        w->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w->window(); }, 2000));
        QLineEdit *field = w->tfSHSlates;
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
    }
    // The next alert is answered with `button`; what it showed is kept in `shown`, and its picture saved
    // when `screenshot` names one.
    void answerKeeping(int button, const QString &screenshot = {})
    {
        ScriptedModalRunner::instance().answerWith([this, button, screenshot](const ModalRequest &request) {
            Shown s{request.title, request.message, request.buttons};
            s.buttons.removeAll(QString()); // the buttons not shown
            if (request.widget) {
                for (const QLabel *label : request.widget->findChildren<QLabel *>())
                    s.messageInTheWindow = s.messageInTheWindow || label->text() == request.message;
                if (!screenshot.isEmpty()) {
                    EXPECT_FALSE(saveScreenshot(request.widget, screenshot).isEmpty());
                }
            }
            shown.append(s);
            return button;
        });
    }
    QString storedSlates()
    {
        return b.db()
            ->scalar(QStringLiteral("SELECT Slates FROM tblShot WHERE ShotUUID = ?"),
                     {w->currentShot()->shotUUID()})
            .toString();
    }
    QList<Shown> shown;
};

} // namespace

TEST_F(SlateQuestionsByHand, EachQuestionAboutTheSlateSaysInWordsWhatItIsAbout)
{
    openShotOfScene(ShotWindowController::SlateShot, 1);
    showWindow();
    // a first slate is stored as the editing ends, without a question
    const auto asked = ScriptedModalRunner::instance().asked().size();
    typeSlate(QStringLiteral("1"));
    ASSERT_EQ(storedSlates(), QStringLiteral("1"));
    ASSERT_EQ(ScriptedModalRunner::instance().asked().size(), asked);
    b.addShot(scene, day, QStringLiteral("30"));
    b.addTake(b.addShot(scene, b.addShootDay(0), QStringLiteral("7")), 1);

    struct Case {
        const char *typed;
        QList<int> answers; // to each question in turn
        QStringList lastButtons;
        const char *screenshot;
    } cases[] = {
        {"", {1}, {"OK"}, nullptr},                                      // a shot must keep a slate
        {"14", {1}, {"NO", "YES"}, "AlertWindowController-changeSlate"}, // change the slate? NO
        {"30", {2, 1}, {"OK"}, nullptr},                                 // YES, but the day has it: OK
        {"7", {2, 1}, {"NO", "YES"}, nullptr},                           // YES, an earlier day's slate: NO
    };
    const QRegularExpression key(QStringLiteral("^[A-Z0-9]+$"));
    QStringList messages;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        shown.clear();
        for (int answer : c.answers)
            answerKeeping(answer,
                          c.screenshot && shown.isEmpty() ? QString::fromLatin1(c.screenshot) : QString());
        typeSlate(QString::fromLatin1(c.typed));
        EXPECT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 0);
        ASSERT_EQ(shown.size(), c.answers.size());
        for (const Shown &s : std::as_const(shown)) {
            SCOPED_TRACE(s.message.toStdString());
            EXPECT_EQ(s.title, QStringLiteral("Slate"));
            EXPECT_FALSE(key.match(s.message).hasMatch()) << "the alert shows its key";
            EXPECT_GE(s.message.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), 6);
            EXPECT_TRUE(s.message.at(0).isUpper());
            EXPECT_TRUE(s.message.endsWith(QLatin1Char('.')) || s.message.endsWith(QLatin1Char('?')));
            EXPECT_TRUE(s.message.contains(QLatin1String("slate"), Qt::CaseInsensitive));
            EXPECT_TRUE(s.messageInTheWindow) << "the message is not what the alert window shows";
        }
        EXPECT_EQ(shown.last().buttons, c.lastButtons);
        messages.append(shown.last().message);
        EXPECT_EQ(storedSlates(), QStringLiteral("1")); // every answer here keeps the slate
    }
    // four questions, four texts
    messages.removeDuplicates();
    EXPECT_EQ(messages.size(), 4) << messages.join(QLatin1Char('\n')).toStdString();
    // NO to continuing the earlier day's slate proposes a slate of this day instead
    EXPECT_NE(w->tfSHSlates->text(), QStringLiteral("7"));
    EXPECT_FALSE(w->tfSHSlates->text().isEmpty());
}
