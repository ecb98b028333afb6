// The shot window as a user meets it on the screen, driven by the mouse and the keys: the take-notes window
// in front of it, the buttons it offers while a take rolls, and what a new take carries from the one before.

#include "support/ShotWindowFixture.h"

#include "lining/CameraLineViewController.h"
#include "lining/ShotScriptViewController.h"
#include "platform/data/records/CameraRoll.h"
#include "shot/ShotNotesWindowController.h"
#include "shot/TakeTableModel.h"
#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"
#include "takes/CompleteClipEditWindowController.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {

bool onXDisplay()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The share of the window's pixels that the screen shows as the window draws itself: 1 when nothing stands
// in front of it.
double shareShownOnScreen(QWidget *window)
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(40);
    }
    const QImage own = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect at(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QImage shown = window->screen()
                             ->grabWindow(0, at.x(), at.y(), at.width(), at.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    if (own.size() != shown.size() || own.isNull())
        return 0;
    qint64 same = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x) {
            const QColor a(own.pixel(x, y)), b(shown.pixel(x, y));
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                    std::abs(a.blue() - b.blue()) <
                30)
                ++same;
        }
    return double(same) / (qint64(own.width()) * own.height());
}

class ShotWindowByHand : public ShotWindowFixture {
protected:
    // The window on the screen at the size it opens with, active.
    void showWindow()
    {
        w->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window()));
        w->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w->window(); }, 2000));
    }
    // ROLL TAKE clicked, the take rolls for `seconds`, CUT clicked and the after-take notes closed.
    void rollAndCutByHand(int seconds = 20)
    {
        QTest::mouseClick(w->cmdRollTake, Qt::LeftButton);
        ASSERT_TRUE(w->takeRolling());
        clock = clock.addSecs(seconds);
        ScriptedModalRunner::instance().answer(1); // the after-take notes: Done
        QTest::mouseClick(w->cmdRollTake, Qt::LeftButton);
        ASSERT_FALSE(w->takeRolling());
        ASSERT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 0);
        clock = clock.addSecs(40);
    }
    TakeTableModel *takeTable() { return qobject_cast<TakeTableModel *>(w->lstTakesThisSlate->model()); }
    // The centre of a cell of the slate's take table, in its viewport.
    QPoint cellOf(int row, const char *column)
    {
        TakeTableModel *model = takeTable();
        const QModelIndex at = model->index(row, model->columnWithIdentifier(QString::fromLatin1(column)));
        w->lstTakesThisSlate->scrollTo(at);
        return w->lstTakesThisSlate->visualRect(at).center();
    }
    // Edit Take of a take, opened as the user opens it (a double click on the take's number) and shown: `act`
    // works in it, then Done closes it.
    void inTheTakeEditor(int row, const std::function<void(QDialog *)> &act)
    {
        ScriptedModalRunner::instance().answerWith([act](const ModalRequest &request) {
            auto *dialog = qobject_cast<QDialog *>(request.widget);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return 0;
            dialog->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            QTest::qWait(20);
            act(dialog);
            if (auto *done = dialog->findChild<QPushButton *>(QStringLiteral("cmdDone")))
                QTest::mouseClick(done, Qt::LeftButton);
            return 0;
        });
        QTableView *table = w->lstTakesThisSlate;
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellOf(row, "displayTakeNumber"));
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cellOf(row, "displayTakeNumber"));
        EXPECT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 0) << "the take editor did not open";
    }
    // A take's camera roll given in Edit Take: Camera Roll clicked into and what it holds selected, the roll
    // typed and Return.
    void giveRollInTheTakeEditor(int row, const QString &roll)
    {
        inTheTakeEditor(row, [roll](QDialog *dialog) {
            auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("tfCameraRoll"));
            ASSERT_NE(field, nullptr);
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, roll);
            QTest::keyClick(field, Qt::Key_Return);
        });
    }
    // A value typed into a cell of the slate's take table: the cell clicked, clicked again once its row is
    // selected, what it holds selected, the text typed and Return.
    void typeIntoCell(int row, const char *column, const QString &text)
    {
        QTableView *table = w->lstTakesThisSlate;
        // a click in the window brings it to the front, in front of the take notes
        w->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w->window(); }, 2000));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellOf(row, column));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellOf(row, column));
        QLineEdit *editor = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                return editor && table->isAncestorOf(editor);
            },
            2000))
            << "the cell did not open for editing";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    // A take's sound roll given in Edit Take: Sound Roll clicked into and what it holds selected, the roll
    // typed and Return.
    void giveSoundRollInTheTakeEditor(int row, const QString &roll)
    {
        inTheTakeEditor(row, [roll](QDialog *dialog) {
            auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("tfSoundRoll"));
            ASSERT_NE(field, nullptr);
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, roll);
            QTest::keyClick(field, Qt::Key_Return);
        });
    }
    // What the slate's take table shows in a cell, as it is drawn.
    QString shownAt(int row, const char *column)
    {
        TakeTableModel *model = takeTable();
        return model->index(row, model->columnWithIdentifier(QString::fromLatin1(column))).data().toString();
    }
};

} // namespace

// A shot window opened as the document opens it: its take-notes window comes up in front of it and takes the
// keys, and stays in front once the user clicks into the shot window; what is typed is the take's note.
TEST_F(ShotWindowByHand, TheTakeNotesWindowComesUpInFrontOfItsShotWindowAndTakesTheKeys)
{
    setUpDay(1);
    openShotOfScene(ShotWindowController::SlateShot, 1);
    ShotNotesWindowController *notes = w->shotNotesWindowController();
    ASSERT_NE(notes, nullptr);
    QWidget *shotWindow = w->window();
    QWidget *notesWindow = notes->window();
    w->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shotWindow));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == notesWindow; }, 3000))
        << "active: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(notesWindow));
    if (onXDisplay()) {
        EXPECT_GT(shareShownOnScreen(notesWindow), 0.95) << "the notes window is behind the shot window";
    }
    QWidget *typing = QApplication::focusWidget();
    ASSERT_NE(typing, nullptr);
    QTest::keyClicks(typing, QStringLiteral("boom in frame"));
    EXPECT_EQ(notes->tvSHTakeComments->toPlainText(), QStringLiteral("boom in frame"));

    // The notes come up beside the shot window; the user moves them over its script pane. A click in the
    // shot window (its stopwatch field) makes it the active window; the notes stay in front, where the user
    // put them.
    const QPoint over = shotWindow->frameGeometry().center();
    notesWindow->move(over);
    ASSERT_TRUE(shotWindow->frameGeometry().intersects(notesWindow->frameGeometry()));
    QTest::mouseClick(w->tfStopWatch, Qt::LeftButton);
    shotWindow->activateWindow(); // what the click does on a desktop
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == shotWindow; }, 3000));
    EXPECT_EQ(w->currentTake()->takeNote(), QStringLiteral("boom in frame"))
        << "stored once the notes let go";
    if (onXDisplay()) {
        EXPECT_GT(shareShownOnScreen(notesWindow), 0.95) << "the notes window fell behind the shot window";
    }
    EXPECT_EQ(notesWindow->pos(), over) << "the notes window left the place the user gave it";
}

// A roll given to the camera's latest take in Edit Take (opened by a double-click on the take) is the
// camera's roll from then on: the next takes rolled and cut on that camera show
// it without its being typed again. A roll typed into an earlier take, which the latest one does not share,
// leaves the camera's roll as it was.
TEST_F(ShotWindowByHand, ARollGivenToTheLatestTakeIsCarriedToTheNextTakes)
{
    setUpDay(1);
    openShotOfScene(ShotWindowController::SlateShot, 1);
    showWindow();
    rollAndCutByHand();
    ASSERT_EQ(takeTable()->rowCount(), 1);
    ASSERT_EQ(shownAt(0, "cameraRoll"), QString());
    giveRollInTheTakeEditor(0, QStringLiteral("a001"));
    ASSERT_EQ(shownAt(0, "cameraRoll"), QStringLiteral("A001"));
    rollAndCutByHand();
    rollAndCutByHand();
    ASSERT_EQ(takeTable()->rowCount(), 3);
    EXPECT_EQ(shownAt(1, "cameraRoll"), QStringLiteral("A001")) << "take 2";
    EXPECT_EQ(shownAt(2, "cameraRoll"), QStringLiteral("A001")) << "take 3";

    // the camera's next roll, given to take 3
    giveRollInTheTakeEditor(2, QStringLiteral("A002"));
    ASSERT_EQ(shownAt(2, "cameraRoll"), QStringLiteral("A002"));
    rollAndCutByHand();
    ASSERT_EQ(takeTable()->rowCount(), 4);
    EXPECT_EQ(shownAt(3, "cameraRoll"), QStringLiteral("A002")) << "take 4";

    // take 1 retyped: the later takes keep their own roll, and so does the camera
    giveRollInTheTakeEditor(0, QStringLiteral("A009"));
    ASSERT_EQ(shownAt(0, "cameraRoll"), QStringLiteral("A009"));
    rollAndCutByHand();
    ASSERT_EQ(takeTable()->rowCount(), 5);
    EXPECT_EQ(shownAt(4, "cameraRoll"), QStringLiteral("A002")) << "take 5";
}

// A sound roll typed into the latest take's cell is the roll the next takes are cut on, as the camera roll
// is: they show it, not the red "?" of a recorded take without a sound roll. One given to the latest take in
// Edit Take is carried the same way; one typed into an earlier take leaves the next takes' roll as it was.
TEST_F(ShotWindowByHand, ASoundRollGivenToTheLatestTakeIsCarriedToTheNextTakes)
{
    setUpDay(1);
    openShotOfScene(ShotWindowController::SlateShot, 1);
    showWindow();
    rollAndCutByHand();
    ASSERT_EQ(takeTable()->rowCount(), 1);
    ASSERT_EQ(shownAt(0, "soundRoll"), QStringLiteral("?")) << "a recorded take without a sound roll";
    typeIntoCell(0, "soundRoll", QStringLiteral("s01"));
    ASSERT_EQ(shownAt(0, "soundRoll"), QStringLiteral("S01"));
    rollAndCutByHand();
    rollAndCutByHand();
    ASSERT_EQ(takeTable()->rowCount(), 3);
    EXPECT_EQ(shownAt(1, "soundRoll"), QStringLiteral("S01")) << "take 2";
    EXPECT_EQ(shownAt(2, "soundRoll"), QStringLiteral("S01")) << "take 3";

    // the next sound roll, given to take 3 in Edit Take
    giveSoundRollInTheTakeEditor(2, QStringLiteral("S02"));
    ASSERT_EQ(shownAt(2, "soundRoll"), QStringLiteral("S02"));
    rollAndCutByHand();
    ASSERT_EQ(takeTable()->rowCount(), 4);
    EXPECT_EQ(shownAt(3, "soundRoll"), QStringLiteral("S02")) << "take 4";

    // take 1 retyped: take 2, on the same roll, moves with it; the latest take keeps its roll, and so does
    // the next one
    typeIntoCell(0, "soundRoll", QStringLiteral("S09"));
    ASSERT_EQ(shownAt(0, "soundRoll"), QStringLiteral("S09"));
    EXPECT_EQ(shownAt(1, "soundRoll"), QStringLiteral("S09")) << "take 2";
    EXPECT_EQ(shownAt(3, "soundRoll"), QStringLiteral("S02")) << "take 4";
    rollAndCutByHand();
    ASSERT_EQ(takeTable()->rowCount(), 5);
    EXPECT_EQ(shownAt(4, "soundRoll"), QStringLiteral("S02")) << "take 5";
    cellOf(4, "soundRoll"); // the take table scrolled to its sound rolls
    EXPECT_FALSE(saveScreenshot(w->window(), QStringLiteral("ShotWindowController-soundRolls")).isEmpty());
}

// While a take rolls, CUT reads as a button on the red window: its edge stands out from the window around
// it, as the roll buttons' do on the window at rest.
TEST_F(ShotWindowByHand, CutReadsAsAButtonWhileTheTakeRolls)
{
    setUpDay(1);
    openShotOfScene(ShotWindowController::SlateShot, 1);
    showWindow();
    const auto edgeContrast = [&](QWidget *cell) {
        const QImage shot = grabFromScreen(w->window()).convertToFormat(QImage::Format_RGB32);
        const QRect at(cell->mapTo(w->window(), QPoint(0, 0)), cell->size());
        const auto distance = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                   std::abs(qBlue(a) - qBlue(b));
        };
        // each pixel of the cell's four edges, bar 4 points at each end, against the window's pixel two
        // points outside it
        const QPoint across(1, 0), down(0, 1);
        const struct {
            QPoint from, along, outward;
            int length;
        } sides[] = {{{at.left() + 4, at.top()}, across, -2 * down, at.width() - 9},
                     {{at.left() + 4, at.bottom()}, across, 2 * down, at.width() - 9},
                     {{at.left(), at.top() + 4}, down, -2 * across, at.height() - 9},
                     {{at.right(), at.top() + 4}, down, 2 * across, at.height() - 9}};
        int contrasted = 0, edge = 0;
        for (const auto &side : sides)
            for (int i = 0; i < side.length; ++i) {
                const QPoint in = side.from + i * side.along, out = in + side.outward;
                ++edge;
                if (shot.rect().contains(out) && distance(shot.pixel(in), shot.pixel(out)) > 60)
                    ++contrasted;
            }
        return double(contrasted) / std::max(1, edge);
    };
    QWidget *cell = w->cmdRollTake->parentWidget();
    EXPECT_GT(edgeContrast(cell), 0.8) << "ROLL TAKE at rest";
    QTest::mouseClick(w->cmdRollTake, Qt::LeftButton);
    ASSERT_TRUE(w->takeRolling());
    EXPECT_EQ(w->lblRollTake->text().trimmed(), QStringLiteral("CUT"));
    EXPECT_GT(edgeContrast(cell), 0.8) << "CUT does not stand out from the red window";
    EXPECT_FALSE(saveScreenshot(w->window(), QStringLiteral("ShotWindowController-cut")).isEmpty());
    clock = clock.addSecs(20);
    ScriptedModalRunner::instance().answer(1);
    QTest::mouseClick(w->cmdRollTake, Qt::LeftButton);
    EXPECT_FALSE(w->takeRolling());
}

// Edit Take, opened by a double-click on a take's number, shows the take's start and end whole: each field is
// as wide as the longest date and time the locale writes (the day's month written out in some), in the
// locale the app runs in and in the others a production is logged in.
TEST_F(ShotWindowByHand, EditTakeShowsTheStartAndEndWhole)
{
    setUpDay(1);
    clock = QDateTime(QDate(2026, 12, 30), QTime(3, 17, 5));
    openShotOfScene(ShotWindowController::SlateShot, 1);
    showWindow();
    rollAndCutByHand(115);
    const QLocale before;
    for (const char *locale : {"C", "en_US", "en_GB", "de_DE", "fr_FR"}) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        QStringList shown;
        inTheTakeEditor(0, [&](QDialog *dialog) {
            for (const char *name : {"tfStart", "tfEnd"}) {
                auto *field = dialog->findChild<QLineEdit *>(QLatin1String(name));
                EXPECT_NE(field, nullptr);
                if (!field)
                    continue;
                shown << field->text();
                // the room the field leaves its text: inside its frame, its margins and its own inner margin
                const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
                const QMargins margins = field->textMargins();
                const int room = field->width() - 2 * frame - margins.left() - margins.right() - 4;
                EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), room)
                    << name << " \"" << field->text().toStdString() << "\" is cut in a field "
                    << field->width() << " wide";
            }
            if (QLatin1String(locale) == QLatin1String("C")) {
                EXPECT_FALSE(
                    saveScreenshot(dialog, QStringLiteral("CompleteClipEditWindowController")).isEmpty());
            }
        });
        ASSERT_EQ(shown.size(), 2);
        EXPECT_TRUE(shown.at(0).endsWith(QStringLiteral(" 03:17:05"))) << shown.at(0).toStdString();
        EXPECT_TRUE(shown.at(1).endsWith(QStringLiteral(" 03:19:00"))) << shown.at(1).toStdString();
    }
    QLocale::setDefault(before);
}
