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

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>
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

namespace {

// A press and release of the left button at a point of a widget, sent to its window as the screen sends it:
// the window finds the widget under the point, a disabled one too.
void clickAt(QWidget *widget, QPoint at = {})
{
    QWidget *top = widget->window();
    const QPoint inWindow = widget->mapTo(top, at.isNull() ? widget->rect().center() : at);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, inWindow);
    QApplication::processEvents();
}

// Keys typed into a window: each goes to whatever holds the keyboard focus there.
void typeInto(QWidget *window, const QString &keys)
{
    for (const QChar c : keys)
        QTest::keyClick(window->windowHandle(), c.toLatin1());
    QApplication::processEvents();
}

} // namespace

// After New Slate the scene field waits for the proposed slate. A click on it takes the slate as it stands,
// as leaving the slate field does, and the scene number typed then goes into the scene field, never into the
// slate. This holds after either answer to "Same scenes?".
TEST_F(ShotWindowByHand, ASceneNumberTypedAfterNewSlateGoesIntoTheSceneField)
{
    setUpDay(1);
    const auto second = b.addScene(QStringLiteral("14"));
    b.addScriptPart(second, 2, QStringLiteral("She answers the telephone at last."));
    openShotWindow(ShotWindowController::SlateShot);
    showWindow();
    QWidget *top = w->window();
    const auto sceneNumbers = [&] {
        QStringList numbers;
        for (int row = 0; row < w->lstScenesInShot->model()->rowCount(); ++row)
            numbers << w->lstScenesInShot->model()->index(row, 0).data().toString();
        return numbers;
    };

    // The window's first slate: taken when its notes window comes up in front and the slate field lets go
    // (where the desktop moves the focus there), by the click on the scene field at the latest.
    ASSERT_EQ(w->tfSHSlates->text(), QStringLiteral("1"));
    clickAt(w->tfSHSceneNumber);
    ASSERT_EQ(w->currentShot()->slates(), QStringLiteral("1"));
    ASSERT_EQ(QApplication::focusWidget(), w->tfSHSceneNumber);
    typeInto(top, QStringLiteral("12\r"));
    ASSERT_EQ(sceneNumbers(), QStringList{QStringLiteral("12")});
    w->addCameraLineCopyingTakes(false);

    struct Case {
        int answer; // to "Same scenes?": 1 Yes, 2 No
        QString typed, slate;
        QStringList scenes;
    };
    const Case cases[] = {
        {2, QStringLiteral("12"), QStringLiteral("2"), {QStringLiteral("12")}},
        {1, QStringLiteral("14"), QStringLiteral("3"), {QStringLiteral("12"), QStringLiteral("14")}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        ScriptedModalRunner::instance().answer(c.answer);
        clickAt(w->cmdShotNew);
        ASSERT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 0) << "no \"Same scenes?\"";
        ASSERT_EQ(w->tfSHSlates->text(), c.slate);
        EXPECT_FALSE(w->tfSHSceneNumber->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), w->tfSHSlates);
        clickAt(w->tfSHSceneNumber);
        EXPECT_EQ(QApplication::focusWidget(), w->tfSHSceneNumber);
        typeInto(top, c.typed + QLatin1Char('\r'));
        EXPECT_EQ(w->tfSHSlates->text(), c.slate) << "the scene number went into the slate";
        EXPECT_EQ(w->currentShot()->slates(), c.slate);
        EXPECT_EQ(sceneNumbers(), c.scenes);
        EXPECT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 0);
        w->addCameraLineCopyingTakes(false);
    }
    EXPECT_FALSE(saveScreenshot(top, QStringLiteral("ShotWindowController-newSlateScene")).isEmpty());

    // A slate the day has already: the click gives the refusal, and the focus, the caret with it, stays in
    // the slate field, where the keys typed after it go.
    ScriptedModalRunner::instance().answer(2);
    clickAt(w->cmdShotNew);
    ASSERT_EQ(w->tfSHSlates->text(), QStringLiteral("4"));
    w->tfSHSlates->selectAll();
    typeInto(top, QStringLiteral("2"));
    ScriptedModalRunner::instance().answer(1); // MESSAGE138: OK
    clickAt(w->tfSHSceneNumber);
    EXPECT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 0) << "the used slate was let through";
    EXPECT_FALSE(w->tfSHSceneNumber->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->tfSHSlates);
    EXPECT_TRUE(w->currentShot()->slates().isEmpty());
}

// The after-take notes of a cut: one click on a status segment gives every clip of the take that status, as
// the sheet's rows and then the slate's take table show it.
TEST_F(ShotWindowByHand, OneClickOnAStatusAfterTheCutTakes)
{
    setUpDay(2);
    openShotOfScene(ShotWindowController::SlateShot, 2);
    showWindow();
    for (const int segment : {1, 2}) { // Circle, Hold
        const QString status = segment == 1 ? QStringLiteral("Circle") : QStringLiteral("Hold");
        SCOPED_TRACE(status.toStdString());
        clickAt(w->cmdRollTake);
        ASSERT_TRUE(w->takeRolling());
        clock = clock.addSecs(25);
        QStringList inTheSheet;
        bool shown = false;
        // The sheet runs as on the desktop, application modal; the user works in it once it is up.
        ScriptedModalRunner::instance().answerWith([&](const ModalRequest &request) {
            auto *dialog = qobject_cast<QDialog *>(request.widget);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return 0;
            shown = true;
            QTimer::singleShot(0, dialog, [&, dialog] {
                const auto finish = qScopeGuard([dialog] {
                    if (dialog->isVisible())
                        dialog->done(0);
                });
                EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
                EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }, 2000));
                QTest::qWait(50);
                auto *button = dialog->findChild<QPushButton *>(QStringLiteral("segStatus%1").arg(segment));
                auto *rows = dialog->findChild<QTableView *>(QStringLiteral("lstCameras"));
                EXPECT_NE(button, nullptr);
                EXPECT_NE(rows, nullptr);
                if (!button || !rows)
                    return;
                clickAt(button);
                int column = -1;
                for (int c = 0; c < rows->model()->columnCount(); ++c)
                    if (rows->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Status"))
                        column = c;
                for (int row = 0; row < rows->model()->rowCount(); ++row)
                    inTheSheet << rows->model()->index(row, column).data().toString();
                clickAt(dialog->findChild<QPushButton *>(QStringLiteral("cmdDone")));
            });
            dialog->setWindowModality(Qt::ApplicationModal);
            return dialog->exec();
        });
        clickAt(w->cmdRollTake);
        ASSERT_TRUE(shown) << "no sheet after the cut";
        ASSERT_FALSE(w->takeRolling());
        EXPECT_EQ(inTheSheet, (QStringList{status, status}));
        const int rows = takeTable()->rowCount();
        ASSERT_GE(rows, 2);
        EXPECT_EQ(shownAt(rows - 2, "clipStatus"), status) << "A camera";
        EXPECT_EQ(shownAt(rows - 1, "clipStatus"), status) << "B camera";
        clock = clock.addSecs(30);
    }
}

// Right after a cut the take's status chosen in its Status cell: one click on Circle (or Hold) in the cell's
// list stores it, as the table then shows it, without a further click elsewhere.
TEST_F(ShotWindowByHand, OneClickOnAStatusInTheTakeTableTakes)
{
    setUpDay(1);
    for (const char *name : {"Circle", "Hold"}) {
        const QString status = QString::fromLatin1(name);
        SCOPED_TRACE(status.toStdString());
        // a slate of its own each time, its first take just cut
        openShotOfScene(ShotWindowController::SlateShot, 1);
        showWindow();
        QTableView *table = w->lstTakesThisSlate;
        rollAndCutByHand();
        const int row = takeTable()->rowCount() - 1;
        ASSERT_EQ(shownAt(row, "clipStatus"), QStringLiteral("Active"));
        w->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w->window(); }, 2000));
        // the Status cell clicked, and clicked again once it is selected: the cell's box opens
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellOf(row, "clipStatus"));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellOf(row, "clipStatus"));
        QComboBox *box = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                box = table->viewport()->findChild<QComboBox *>();
                return box && box->isVisible();
            },
            2000))
            << "the Status cell did not open";
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2)); // its arrow
        QAbstractItemView *list = box->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000)) << "no list";
        const int item = box->findText(status);
        ASSERT_GE(item, 0);
        const QRect at = list->visualRect(list->model()->index(item, 0));
        QTest::mouseMove(list->viewport(), at.center());
        QTest::qWait(50);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
        QTest::qWait(50);
        QApplication::processEvents();
        EXPECT_EQ(w->takesThisSlate().at(row)->clip->clipStatus(), status) << "not stored";
        EXPECT_EQ(shownAt(row, "clipStatus"), status);
        if (status == QLatin1String("Circle")) {
            EXPECT_FALSE(
                saveScreenshot(w->window(), QStringLiteral("ShotWindowController-statusChosen")).isEmpty());
        }
    }
}
