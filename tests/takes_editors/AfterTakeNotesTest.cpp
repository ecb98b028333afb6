// The after-take notes sheet, put up by a cut in the shot window on a real production file, and the clip
// notes window: every row control and every sheet-wide control stores its clip records at once, the wild
// track's sheet has its own row button and no panel, and closing by any means loses nothing.

#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"
#include "support/ShotWindowFixture.h"

#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/Records.h"
#include "shot/ShotNotesWindowController.h"
#include "shot/ShotWindowController.h"
#include "takes/AfterTakeNotesViewController.h"
#include "takes/ClipNotesModel.h"
#include "takes/ClipNotesWindowController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Rolls and cuts a take through the shot window's own button, then works the sheet's controls
// while the sheet is up and compares the clip rows in the production file after each step. A test
// first opens a shot and then calls the cut helper, whose callback runs inside the second click,
// before that click returns. Checks read the stored rows by SQL rather than the controls, so a
// value held only in memory fails them. The reading helper follows the window's current take, so
// after another cut it reports the new take's clips. The last test cuts once to get clips, then
// builds clip notes windows on them directly.
class AfterTakeNotes : public ShotWindowFixture {
protected:
    std::shared_ptr<SelectType> fav, ok;

    void SetUp() override
    {
        setUpDay(2);
        // OK goes in before FAV but sorts after it, so a list that kept the order of insertion
        // would show OK first. By sort order FAV is item 0 and OK item 1.
        ok = b.insert<SelectType>([](SelectType &t) {
            t.setTitle(QStringLiteral("OK"));
            t.setSortOrder(2);
        });
        fav = b.insert<SelectType>([](SelectType &t) {
            t.setTitle(QStringLiteral("FAV"));
            t.setSortOrder(1);
        });
    }
    // A shot window on a slate (two cameras) or a wild track of the scene.
    void open(int type, int cameras) { openShotOfScene(type, cameras); }
    // Rolls and cuts with the take button; `sheet` works in the after-take sheet the cut puts up.
    void cut(const std::function<void(QDialog *, AfterTakeNotesViewController *)> &sheet)
    {
        QTest::mouseClick(w->cmdRollTake, Qt::LeftButton);
        // Moves the fixture's clock on 12 seconds between the rolling click and the cutting click,
        // without waiting.
        clock = clock.addSecs(12);
        // Set from inside the callback. If no sheet came up, the callback and its checks would not
        // run at all, and only this flag makes the test fail.
        bool shown = false;
        // The answer has to be in place before the second click, because the sheet is put up and
        // answered within that click.
        ScriptedModalRunner::instance().answerWith([&](const ModalRequest &request) {
            auto *dialog = qobject_cast<QDialog *>(request.widget);
            EXPECT_EQ(request.name, QStringLiteral("AfterTakeNotes"));
            // Holds the table found by its object name, not a controller; finding it shows that
            // the dialog really carries the sheet's list.
            auto *controller =
                dialog ? dialog->findChild<QTableView *>(QStringLiteral("lstCameras")) : nullptr;
            EXPECT_NE(controller, nullptr);
            shown = true;
            // The callback gets a null sheet when the dialog has no widget named AfterTakeNotes,
            // which is why the tests that use the sheet assert on it first.
            if (dialog)
                sheet(dialog, dialog->findChild<QWidget *>(QStringLiteral("AfterTakeNotes")) ? sheetOf(dialog)
                                                                                             : nullptr);
            return 1;
        });
        QTest::mouseClick(w->cmdRollTake, Qt::LeftButton);
        EXPECT_TRUE(shown) << "no sheet after the cut";
    }
    // Finds the controller by starting at the table's model and climbing the QObject parents until
    // one casts to the controller's type. This relies on the controller being an ancestor of the
    // model; if the chain ends without one, the result is null.
    static AfterTakeNotesViewController *sheetOf(QDialog *dialog)
    {
        for (QObject *o = dialog->findChild<QTableView *>(QStringLiteral("lstCameras"))->model(); o;
             o = o->parent())
            if (auto *sheet = qobject_cast<AfterTakeNotesViewController *>(o))
                return sheet;
        return nullptr;
    }
    // What the production file holds for the take's clips, in camera order.
    QStringList stored(const QString &column)
    {
        QStringList values;
        // The column name is put into the SQL text because a name cannot be a bound parameter; the
        // take's UUID is bound. Sorting by camera title puts camera A at 0 and B at 1, matching
        // the table's rows, so an index into the result and a row number mean the same clip.
        Statement st = b.db()->prepare(
            QStringLiteral("SELECT cl.%1 FROM tblClip cl JOIN tblCamera c ON c.CameraUUID = cl.CameraUUID "
                           "WHERE cl.TakeUUID = ? ORDER BY c.CameraTypeTitle")
                .arg(column));
        st.bindAll({w->currentTake()->takeUUID()});
        while (st.step())
            values << st.text(0);
        return values;
    }
    // Looks a column up by its exact header text, hidden columns included, and gives -1 when no
    // header matches.
    static int columnOf(QTableView *table, const QString &title)
    {
        for (int c = 0; c < table->model()->columnCount(); ++c)
            if (table->model()->headerData(c, Qt::Horizontal).toString() == title)
                return c;
        return -1;
    }
    // Opens the cell's editor as a click does and gives it.
    template <class T> static T *editCell(QTableView *table, int row, const QString &title)
    {
        const QModelIndex index = table->model()->index(row, columnOf(table, title));
        table->setCurrentIndex(index); // a cell edits on being entered
        // Setting the current index does nothing when the cell is already current, so a cell
        // edited a second time has to be opened explicitly. The Select cell of row 0 is such a
        // case: it is committed with "OK" and then reopened to be emptied.
        if (!table->indexWidget(index))
            table->edit(index);
        // Null when no editor is open or when it is of another widget type.
        return qobject_cast<T *>(table->indexWidget(index));
    }
};

} // namespace

// Each change is made on one row and read back while the sheet is still up, so a store that waited
// for Done would fail, and so would one that reached the other camera's clip where both values are
// compared.
TEST_F(AfterTakeNotes, EveryRowControlStoresItsClipAtOnce)
{
    open(ShotWindowController::SlateShot, 2);
    cut([&](QDialog *dialog, AfterTakeNotesViewController *sheet) {
        // A failed ASSERT leaves only this callback, which therefore has to return void; the cut
        // helper still finishes and answers the sheet.
        ASSERT_NE(sheet, nullptr);
        QTableView *table = sheet->lstCameras;
        ASSERT_EQ(table->model()->rowCount(), 2);
        EXPECT_EQ(table->model()->index(0, columnOf(table, QStringLiteral("Camera"))).data().toString(), "A");
        EXPECT_EQ(table->model()->index(1, columnOf(table, QStringLiteral("Camera"))).data().toString(), "B");

        // The status box lists the four statuses; a choice is stored as the stored text.
        auto *status = editCell<QComboBox>(table, 1, QStringLiteral("Status"));
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->count(), 4);
        // One step down goes from Active to Circle, the first two of Active, Circle, Hold, Ignore.
        // The change is stored without the cell being committed, and camera A stays Active.
        QTest::keyClick(status, Qt::Key_Down);
        EXPECT_EQ(stored(QStringLiteral("ClipStatus")), (QStringList{"Active", "Circle"}));

        // A typed select-type title finds its select type; an emptied box stores "".
        auto *select = editCell<QComboBox>(table, 0, QStringLiteral("Select"));
        ASSERT_NE(select, nullptr);
        // Setting the text by code does not end the edit, so the cell is committed before the
        // title is looked up and its UUID stored.
        select->lineEdit()->setText(QStringLiteral("OK"));
        commitOpenEdit(table);
        EXPECT_EQ(stored(QStringLiteral("SelectTypeUUID")).value(0), ok->selectTypeUUID());
        select = editCell<QComboBox>(table, 0, QStringLiteral("Select"));
        select->lineEdit()->clear();
        commitOpenEdit(table);
        // In Qt a null QString equals an empty one, so this matches the stored empty text.
        EXPECT_EQ(stored(QStringLiteral("SelectTypeUUID")).value(0), QString());

        // The check boxes.
        const struct {
            // The header shown in the table and the database column behind it, which differ: "Tail
            // Sticks" is stored in TailSlate.
            const char *title, *column;
        } checks[] = {{"Tail Sticks", "TailSlate"}, {"MOS", "MOSFlag"}, {"Complete", "TakeComplete"}};
        for (const auto &c : checks) {
            SCOPED_TRACE(c.title);
            const QModelIndex index = table->model()->index(1, columnOf(table, QString::fromLatin1(c.title)));
            // Writing to the model directly bypasses the flag that a view obeys before it lets the
            // user tick a box, so the flag is checked on its own first.
            ASSERT_TRUE(table->model()->flags(index) & Qt::ItemIsUserCheckable);
            table->model()->setData(index, Qt::Checked, Qt::CheckStateRole);
            EXPECT_EQ(stored(QString::fromLatin1(c.column)).value(1), QStringLiteral("1"));
        }

        // Technical comments end with the cell; comments still open when Done is clicked are stored too.
        auto *technical = editCell<QLineEdit>(table, 0, QStringLiteral("Technical Comments"));
        ASSERT_NE(technical, nullptr);
        QTest::keyClicks(technical, QStringLiteral("focus buzz"));
        QTest::keyClick(technical, Qt::Key_Return);
        QCoreApplication::processEvents(); // the cell's editor hands its text over as it closes
        EXPECT_EQ(stored(QStringLiteral("TechnicalComments")).value(0), QStringLiteral("focus buzz"));
        auto *comments = editCell<QLineEdit>(table, 1, QStringLiteral("Comments"));
        ASSERT_NE(comments, nullptr);
        QTest::keyClicks(comments, QStringLiteral("boom in"));
        EXPECT_FALSE(saveScreenshot(dialog, QStringLiteral("AfterTakeNotesViewController")).isEmpty());
        QTest::mouseClick(sheet->cmdDone, Qt::LeftButton);
        // Camera A's comments stay empty: "focus buzz" went to the technical comments of that row,
        // and "boom in" belongs to row 1 alone.
        EXPECT_EQ(stored(QStringLiteral("SelectComments")),
                  (QStringList{QString(), QStringLiteral("boom in")}));
    });
}

TEST_F(AfterTakeNotes, TheSheetWideControlsSetEveryClip)
{
    open(ShotWindowController::SlateShot, 2);
    // The notes must be there before the cut, as the sheet's copy button is expected to be enabled
    // and to copy this text further down. The wild track test types none and finds the button
    // disabled.
    w->shotNotesWindowController()->tvSHTakeComments->setPlainText(QStringLiteral("good for sound"));
    cut([&](QDialog *dialog, AfterTakeNotesViewController *sheet) {
        ASSERT_NE(sheet, nullptr);
        // Asks whether the panel would show if the dialog did, so the answer does not depend on
        // the dialog being on screen.
        EXPECT_TRUE(sheet->vAllCameras->isVisibleTo(dialog));
        // Each keystroke stores the whole text in every clip.
        QStringList seen;
        // Reading after every key tells a store per keystroke from one made on leaving the field,
        // which would give "|" three times here.
        for (const QChar c : QStringLiteral("NG!")) {
            QTest::keyClicks(sheet->tfComments, QString(c));
            seen << stored(QStringLiteral("SelectComments")).join(QLatin1Char('|'));
        }
        EXPECT_EQ(seen, (QStringList{"N|N", "NG|NG", "NG!|NG!"}));
        QTest::keyClicks(sheet->tfTechnicalComments, QStringLiteral("flare"));
        EXPECT_EQ(stored(QStringLiteral("TechnicalComments")), (QStringList{"flare", "flare"}));

        // A segment sets every status; a row's own choice then stands until the next segment.
        sheet->segStatusButtons->button(2)->click();
        EXPECT_EQ(stored(QStringLiteral("ClipStatus")), (QStringList{"Hold", "Hold"}));
        auto *status = editCell<QComboBox>(sheet->lstCameras, 0, QStringLiteral("Status"));
        ASSERT_NE(status, nullptr);
        QTest::keyClick(status, Qt::Key_Down);
        EXPECT_EQ(stored(QStringLiteral("ClipStatus")), (QStringList{"Ignore", "Hold"}));
        sheet->segStatusButtons->button(1)->click();
        EXPECT_EQ(stored(QStringLiteral("ClipStatus")), (QStringList{"Circle", "Circle"}));

        sheet->cmbRateIt->setCurrentIndex(-1);
        sheet->cmbRateIt->lineEdit()->setText(QStringLiteral("fav"));
        // Setting text by code does not emit this signal, so it is sent by hand as leaving the
        // field would. "fav" differs from "FAV" in case, so neither clip gets a select type.
        Q_EMIT sheet->cmbRateIt->lineEdit()->editingFinished();
        EXPECT_EQ(stored(QStringLiteral("SelectTypeUUID")), (QStringList{QString(), QString()}))
            << "the sheet's box matches titles exactly";
        EXPECT_EQ(sheet->cmbRateIt->itemText(0), QStringLiteral("FAV")) << "select types by sort order";
        // With two titles in the box the two keys end on the first, FAV, whether Down lands on the
        // first or the second, since Up does not move off the top item.
        QTest::keyClick(sheet->cmbRateIt, Qt::Key_Down);
        QTest::keyClick(sheet->cmbRateIt, Qt::Key_Up);
        EXPECT_EQ(stored(QStringLiteral("SelectTypeUUID")),
                  (QStringList{fav->selectTypeUUID(), fav->selectTypeUUID()}));

        QTest::mouseClick(sheet->chkMOS, Qt::LeftButton);
        EXPECT_EQ(stored(QStringLiteral("MOSFlag")), (QStringList{"1", "1"}));
        QTest::mouseClick(sheet->cmdAllComplete, Qt::LeftButton);
        EXPECT_EQ(stored(QStringLiteral("TakeComplete")), (QStringList{"1", "1"}));
        ASSERT_TRUE(sheet->cmdCopyTakeNotes->isEnabled());
        QTest::mouseClick(sheet->cmdCopyTakeNotes, Qt::LeftButton);
        // Copying replaces the "NG!" typed earlier in both clips; it does not add to it.
        EXPECT_EQ(stored(QStringLiteral("SelectComments")),
                  (QStringList{"good for sound", "good for sound"}));
        EXPECT_EQ(
            sheet->lstCameras->model()->index(1, columnOf(sheet->lstCameras, "Comments")).data().toString(),
            QStringLiteral("good for sound"))
            << "every row shows what was stored";
        // The close box ends the sheet with nothing lost.
        dialog->reject();
    });
    // Read again after the cut has returned, so it also covers what closing the sheet does to the
    // records.
    EXPECT_EQ(stored(QStringLiteral("ClipStatus")), (QStringList{"Circle", "Circle"}));
}

TEST_F(AfterTakeNotes, TheNextCutsSheetStartsAsNewWithTheSelectTypesOfThatMoment)
{
    open(ShotWindowController::SlateShot, 2);
    const int comments = 5; // the Comments column, 200 wide on a new sheet
    // Leaves a mark on the panel's fields and buttons, a column width and the dialog's size, so
    // that anything carried over to the next sheet shows up in the second callback.
    cut([&](QDialog *dialog, AfterTakeNotesViewController *sheet) {
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(columnOf(sheet->lstCameras, QStringLiteral("Comments")), comments);
        QTest::keyClicks(sheet->tfComments, QStringLiteral("NG"));
        QTest::keyClicks(sheet->tfTechnicalComments, QStringLiteral("flare"));
        sheet->segStatusButtons->button(2)->click();
        QTest::keyClick(sheet->cmbRateIt, Qt::Key_Down);
        QTest::mouseClick(sheet->chkMOS, Qt::LeftButton);
        sheet->lstCameras->setColumnWidth(comments, 333);
        dialog->resize(700, 500);
        EXPECT_EQ(stored(QStringLiteral("SelectComments")), (QStringList{"NG", "NG"}));
        QTest::mouseClick(sheet->cmdDone, Qt::LeftButton);
    });
    // Kept now because the next cut moves the current take on, and with it what the reading helper
    // returns.
    const QString firstTake = w->currentTake()->takeUUID();
    // Added between the two cuts with sort order 3, so it must come third, after FAV and OK. A
    // list read only once would still hold two titles.
    b.insert<SelectType>([](SelectType &t) {
        t.setTitle(QStringLiteral("PRINT"));
        t.setSortOrder(3);
    });
    cut([&](QDialog *dialog, AfterTakeNotesViewController *sheet) {
        ASSERT_NE(sheet, nullptr);
        EXPECT_NE(w->currentTake()->takeUUID(), firstTake);
        // The rows are the new take's, untouched; the panel is empty, as on a sheet never used.
        ASSERT_EQ(sheet->lstCameras->model()->rowCount(), 2);
        EXPECT_EQ(sheet->clips().front()->take->takeUUID(), w->currentTake()->takeUUID());
        EXPECT_EQ(stored(QStringLiteral("SelectComments")), (QStringList{QString(), QString()}));
        EXPECT_EQ(stored(QStringLiteral("ClipStatus")), (QStringList{"Active", "Active"}));
        EXPECT_TRUE(sheet->tfComments->text().isEmpty());
        EXPECT_TRUE(sheet->tfTechnicalComments->text().isEmpty());
        // No segment is checked although both clips are Active: the panel starts blank rather than
        // showing what the rows hold.
        EXPECT_EQ(sheet->segStatusButtons->checkedButton(), nullptr);
        EXPECT_FALSE(sheet->chkMOS->isChecked());
        EXPECT_EQ(sheet->cmbRateIt->currentIndex(), -1);
        EXPECT_TRUE(sheet->cmbRateIt->currentText().isEmpty());
        EXPECT_EQ(sheet->cmbRateIt->count(), 3) << "the select types are read again for each cut";
        EXPECT_EQ(sheet->cmbRateIt->itemText(2), QStringLiteral("PRINT"));
        // The new sheet is back at its starting width and size, not the 333 and 700 by 500 set on
        // the first one.
        EXPECT_EQ(sheet->lstCameras->columnWidth(comments), 200);
        EXPECT_EQ(dialog->size(), QSize(980, 300));
        EXPECT_TRUE(sheet->vAllCameras->isVisibleTo(dialog));
        // The panel works on the new take's clips alone.
        QTest::keyClicks(sheet->tfComments, QStringLiteral("ok"));
        EXPECT_EQ(stored(QStringLiteral("SelectComments")), (QStringList{"ok", "ok"}));
        QTest::mouseClick(sheet->cmdDone, Qt::LeftButton);
    });
    // A query of its own, since the reading helper only knows the current take. The first take
    // must still hold "NG" twice, not the "ok" typed for the second.
    Statement st = b.db()->prepare(
        QStringLiteral("SELECT SelectComments FROM tblClip WHERE TakeUUID = ? ORDER BY SelectComments"));
    st.bindAll({firstTake});
    QStringList first;
    while (st.step())
        first << st.text(0);
    EXPECT_EQ(first, (QStringList{"NG", "NG"})) << "the first take keeps what its sheet stored";
}

TEST_F(AfterTakeNotes, AWildTrackRowHasItsOwnCopyButtonAndNoPanel)
{
    open(ShotWindowController::WildTrackShot, 1);
    cut([&](QDialog *dialog, AfterTakeNotesViewController *sheet) {
        ASSERT_NE(sheet, nullptr);
        EXPECT_FALSE(sheet->vAllCameras->isVisibleTo(dialog));
        QTableView *table = sheet->lstCameras;
        ASSERT_EQ(table->model()->rowCount(), 1);
        EXPECT_EQ(table->model()->index(0, columnOf(table, QStringLiteral("Camera"))).data().toString(),
                  QStringLiteral("Wild Track"));
        const int tail = columnOf(table, QStringLiteral("Tail Sticks"));
        EXPECT_TRUE(table->isColumnHidden(tail));
        // The column is hidden in the view but still in the model, so the model must also refuse
        // the tick box for a wild track.
        EXPECT_FALSE(table->model()->flags(table->model()->index(0, tail)) & Qt::ItemIsUserCheckable);
        EXPECT_FALSE(sheet->cmdCopyTakeNotes->isEnabled()) << "no take notes";
        auto *comments = editCell<QLineEdit>(table, 0, QStringLiteral("Comments"));
        ASSERT_NE(comments, nullptr);
        QTest::keyClicks(comments, QStringLiteral("birds"));
        QTest::keyClick(comments, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(stored(QStringLiteral("SelectComments")), QStringList{"birds"});
        // The row's button works with empty notes: it writes the empty text.
        auto *copy = dialog->findChild<QPushButton *>(QStringLiteral("cmdCopyTakeNotes0"));
        ASSERT_NE(copy, nullptr);
        QTest::mouseClick(copy, Qt::LeftButton);
        EXPECT_EQ(stored(QStringLiteral("SelectComments")), QStringList{QString()});
        QTest::mouseClick(sheet->cmdDone, Qt::LeftButton);
    });
}

TEST_F(AfterTakeNotes, TheClipNotesWindowEditsCellsAndStoresStatusesAsStored)
{
    open(ShotWindowController::SlateShot, 2);
    // The sheet is answered untouched; the cut is needed only to make the two clips that the
    // window will edit.
    cut([](QDialog *, AfterTakeNotesViewController *) {});
    RecordList<CompleteClip> clips = w->takesThisSlate();
    ASSERT_EQ(clips.size(), 2);
    // Built directly on the clip list with its take notes passed in as text, so no scripted answer
    // is needed.
    ClipNotesWindowController window(QStringLiteral("ClipNotesWindowController"), b.production(), clips,
                                     QStringLiteral("pan left"));
    QTableView *table = window.lstCameras;
    EXPECT_FALSE(table->isColumnHidden(columnOf(table, QStringLiteral("Camera"))));
    EXPECT_EQ(table->columnWidth(columnOf(table, QStringLiteral("Tail Sticks"))), 64);
    // Goes through the statuses by index on camera B. The first pass picks Active, which the clip
    // already has, and the last leaves it at Ignore, the value expected after the call with -1
    // below.
    for (int status = 0; status < 4; ++status) {
        SCOPED_TRACE(status);
        auto *box = editCell<QComboBox>(table, 1, QStringLiteral("Status"));
        ASSERT_NE(box, nullptr);
        box->setCurrentIndex(status);
        commitOpenEdit(table);
        EXPECT_EQ(stored(QStringLiteral("ClipStatus")).value(1), ClipNotesModel::statuses().at(status));
    }
    // Long comments make their row taller.
    const int before = table->rowHeight(0);
    table->model()->setData(
        table->model()->index(0, columnOf(table, QStringLiteral("Comments"))),
        QStringLiteral("the dolly bumped at the end of the move, then the actor missed the "
                       "mark and the focus puller followed him late"));
    EXPECT_GT(table->rowHeight(0), before);
    window.cmdCopyTakeNotes->click();
    // The copy reaches both clips and replaces the long comment just written to row 0.
    EXPECT_EQ(stored(QStringLiteral("SelectComments")), (QStringList{"pan left", "pan left"}));
    window.cmdAllComplete->click();
    EXPECT_EQ(stored(QStringLiteral("TakeComplete")), (QStringList{"1", "1"}));
    window.allStatusChanged(-1); // no segment: every record saved, no status changed
    EXPECT_EQ(stored(QStringLiteral("ClipStatus")).value(1), QStringLiteral("Ignore"));
    window.segStatusButtons->button(1)->click();
    EXPECT_EQ(stored(QStringLiteral("ClipStatus")), (QStringList{"Circle", "Circle"}));
    EXPECT_FALSE(saveScreenshot(window.dialog(), QStringLiteral("ClipNotesWindowController")).isEmpty());

    // An empty list opens; a wild track's window has no camera or tail-slate column.
    ClipNotesWindowController empty(QStringLiteral("ClipNotesWindowController"), b.production(), {},
                                    QString());
    EXPECT_EQ(empty.lstCameras->model()->rowCount(), 0);
    // With empty notes there is nothing to copy, so the button is disabled, as on the sheet.
    EXPECT_FALSE(empty.cmdCopyTakeNotes->isEnabled());
    // Changes the type on the shot record the clip already holds, so the window built next takes
    // it for a wild track. This comes last because the first window was given the same clips.
    clips.front()->shot->setShotType(QStringLiteral("Wild Track"));
    ClipNotesWindowController wild(QStringLiteral("ClipNotesWindowController"), b.production(),
                                   {clips.front()}, QString());
    for (const char *title : {"Camera", "Tail Sticks"}) {
        const int column = columnOf(wild.lstCameras, QString::fromLatin1(title));
        // Both columns are still found by title, so they are hidden rather than left out, and
        // column numbers stay the same for both kinds of shot.
        EXPECT_TRUE(wild.lstCameras->isColumnHidden(column)) << title;
    }
}
