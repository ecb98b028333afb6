// The take-table model: colours and markers worked out once per fill, take numbers, button titles, rights,
// identifiers after a refill, and failures reported once, after the edit; typed edits through a real table.

#include "TakeFixture.h"

#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "shot/TakeTableDelegate.h"
#include "shot/TakeTableModel.h"
#include "takes/TakeTableCellIdentifier.h"
#include "ui/AppServices.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The refill comparison walks exactly these columns, and columnWithIdentifier can only find a
// column that was set on the model, so a test that needs another column must set it itself first.
const QStringList allColumns{"openShot",   "displayTakeNumber", "cameraTypeDescription",
                             "cameraRoll", "clipNumber",        "soundRoll",
                             "mos",        "clipStatus",        "lens",
                             "setup",      "showPhotos"};

// The model is given the address of list, so rows put into list count for the table only after a
// reload or an append announced to the model. Members are destroyed in reverse order, which lets
// the model go before the list and the fixture it was built on.
struct Table {
    TakeFixture f;
    std::shared_ptr<Camera> a;
    RecordList<CompleteClip> list;
    std::unique_ptr<TakeTableModel> model;
    // One shot per slate number: calling add("5") twice gives takes 1 and 2 of the same shot, not
    // two shots called 5.
    std::map<QString, std::shared_ptr<Shot>> shots;

    explicit Table(int tableNumber = TakeTableCellIdentifier::TakesThisSlate)
    {
        model = std::make_unique<TakeTableModel>(tableNumber, &list, f.production(), nullptr);
        model->setColumnIdentifiers(allColumns);
        model->setEditRights(true);
    }
    // A clip of a new (or the given) take of slate `slates` on camera A.
    std::shared_ptr<CompleteClip> add(const QString &slates, double recorded = 10,
                                      const std::shared_ptr<CameraRoll> &roll = nullptr,
                                      std::shared_ptr<Take> take = nullptr)
    {
        // operator[] leaves a null pointer for a slate not met before, which the next step fills
        // in place through the reference.
        auto &shot = shots[slates];
        if (!shot)
            shot = f.shot(slates);
        // The camera is made once, on the shot of the first row added, and the clips of every
        // later slate use it too. Until the first add it is null.
        if (!a)
            a = f.camera(shot, QStringLiteral("typeA"), QStringLiteral("Alexa A"));
        // Without a given take, the number follows the highest one stored for the shot: 1 on a new
        // slate, 3 when takes 1 and 2 exist. Handing in the take of an earlier row makes a second
        // clip of that take.
        if (!take)
            take = f.b.addTake(shot, f.production()->maxTakeNumberForShotUUID(shot->shotUUID()) + 1);
        // Each clip gets its own camera setting. A recorded time of 0 stands for a take that is
        // still rolling.
        list << f.clip(shot, take, a, f.setting(a, QStringLiteral("32")), recorded, roll);
        // The row is returned so that a test can change its records in memory. Such changes are
        // not saved to the file unless the test calls save.
        return list.last();
    }
    QColor background(int row, const QString &column) const { return model->paintAt(row, column).background; }
    QString text(int row, const QString &column) const { return model->textAt(row, column); }
    QModelIndex at(int row, const QString &column) const
    {
        return model->index(row, model->columnWithIdentifier(column));
    }
};

// A table's model shown in a view with the shot window's delegate.
struct ShownTable {
    // The view does not take ownership of its delegate. Being declared first, the delegate is
    // destroyed after the view that uses it.
    TakeTableDelegate delegate;
    QTableView view;
    explicit ShownTable(TakeTableModel *model)
    {
        view.setModel(model);
        view.setItemDelegate(&delegate);
        view.resize(900, 300);
        view.show();
    }
};

} // namespace

// Rolling beats circled, and circled colours the take number cell alone. The new-slate colour
// appears only in the table of other slates, on the first row of each run.
TEST(TakeTableModel, RowColoursByRecordedCircledAndNewSlate)
{
    const QColor yellow = namedColor(korvaneYellow);
    const QColor green = namedColor(korvaneGreen);
    const QColor slate = TakeTableColors::newSlateColor();
    // The first row of a new slate is the pale blue of 235/255, 246/255 and full blue, opaque.
    EXPECT_EQ(slate, QColor::fromRgbF(235.0f / 255, 246.0f / 255, 1.0f, 1.0f));
    for (int table : {1, 3}) {
        SCOPED_TRACE(table);
        Table t(table);
        t.add("5")->clip->setClipStatus(QStringLiteral("Circle"));
        t.add("5");
        t.add("6");
        t.add("6", 0)->clip->setClipStatus(QStringLiteral("Circle")); // rolling
        // The copy is a row object of its own, so clearing its clip leaves the rolling row 3 as it
        // was. Row 4 then shows that a row without a clip is painted like a rolling one.
        t.list << std::make_shared<CompleteClip>(*t.list.last());
        t.list.last()->clip = nullptr; // a row without clip
        t.model->reload();
        const bool other = table == 3;
        // Row 0 is both circled and the first of its slate: the take number turns green, while its
        // other cells keep the new-slate colour in table 3 and no colour in table 1.
        EXPECT_EQ(t.background(0, "displayTakeNumber"), green);
        EXPECT_EQ(t.background(0, "clipNumber"), other ? slate : QColor());
        EXPECT_EQ(t.background(1, "clipNumber"), QColor());
        EXPECT_EQ(t.background(2, "clipNumber"), other ? slate : QColor());
        // Row 3 is circled as well, yet its take number is yellow: the rolling state wins over the
        // green.
        EXPECT_EQ(t.background(3, "displayTakeNumber"), yellow);
        EXPECT_EQ(t.background(3, "clipNumber"), yellow);
        EXPECT_EQ(t.background(4, "lens"), yellow);
        EXPECT_TRUE(t.model->paintAt(3, "clipNumber").blackText);
        // Slate titles: once per run in the other tables, on row 0 only in the this-slate tables.
        EXPECT_EQ(t.text(0, "openShot"), "5");
        EXPECT_EQ(t.text(1, "openShot"), "");
        EXPECT_EQ(t.text(2, "openShot"), other ? "6" : "");
    }
}

// A roll is marked orange where it first appears. In the second case the first row is rolling and
// shows N/A on yellow, but its roll still counts as seen, so the recorded row after it shows A001
// without a mark. A recorded row with no roll shows nothing and leaves the next roll to be marked.
TEST(TakeTableModel, CameraRollMarkers)
{
    struct Case {
        int table;
        QStringList rolls; // "" for no roll
        QList<double> recorded;
        QStringList texts;
        QList<QColor> colours;
    };
    const QColor orange = namedColor(korvaneOrange);
    const QColor yellow = namedColor(korvaneYellow);
    const QColor red = namedColor(korvaneRed);
    const Case cases[] = {
        {1, {"A001", "A001", "A002"}, {10, 10, 10}, {"A001", "A001", "A002"}, {orange, QColor(), orange}},
        {1, {"A001", "A001"}, {0, 10}, {"N/A", "A001"}, {yellow, QColor()}},
        {1, {"", "A001"}, {10, 10}, {"", "A001"}, {QColor(), orange}},
        // in the wild-track tables every later roll is marked
        {2, {"A001", "A001"}, {10, 10}, {"A001", "A001"}, {orange, orange}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rolls.join(',').toStdString());
        Table t(c.table);
        std::map<QString, std::shared_ptr<CameraRoll>> rolls;
        for (int i = 0; i < c.rolls.size(); ++i) {
            std::shared_ptr<CameraRoll> roll;
            if (!c.rolls.at(i).isEmpty()) {
                // Rows with the same roll number share one roll record, as takes on the same roll
                // would. An empty string leaves the row without a roll record, which is a
                // different case from a roll whose number is empty.
                auto &known = rolls[c.rolls.at(i)];
                if (!known)
                    known = t.f.roll(QStringLiteral("typeA"), c.rolls.at(i));
                roll = known;
            }
            t.add("5", c.recorded.at(i), roll);
        }
        t.model->reload();
        for (int i = 0; i < c.rolls.size(); ++i) {
            EXPECT_EQ(t.text(i, "cameraRoll"), c.texts.at(i)) << i;
            EXPECT_EQ(t.background(i, "cameraRoll"), c.colours.at(i)) << i;
        }
    }
    // An empty roll number on a recorded first row is red, the text colour left alone.
    Table t;
    t.add("5", 10, t.f.roll(QStringLiteral("typeA"), QString()));
    t.model->reload();
    EXPECT_EQ(t.model->paintAt(0, "cameraRoll"), CellPaint::paintKeepingText(red));
}

// The six rows go through the states in turn: a new sound roll, the same one again, no sound by
// the MOS flag, a recorded take whose sound roll is absent, a rolling take for which that is no
// error yet, and a changed roll.
TEST(TakeTableModel, SoundRollMarkers)
{
    Table t;
    const QColor orange = namedColor(korvaneOrange);
    t.add("5")->clip->setSoundRoll("S1");
    t.add("5")->clip->setSoundRoll("S1");
    t.add("5")->clip->setMOSFlag(true);
    t.add("5");    // recorded, no sound roll
    t.add("5", 0); // rolling
    t.add("5")->clip->setSoundRoll("S2");
    t.model->reload();
    const QStringList texts{"S1", "S1", "mos", "?", "N/A", "S2"};
    const QList<QColor> colours{orange, QColor(), orange, namedColor(korvaneRed), namedColor(korvaneYellow),
                                orange};
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(t.text(i, "soundRoll"), texts.at(i)) << i;
        EXPECT_EQ(t.background(i, "soundRoll"), colours.at(i)) << i;
    }
}

TEST(TakeTableModel, TakeNumbersOfSeveralClipsOnOneCamera)
{
    Table t;
    auto first = t.add("12");
    // Passing the first row's take gives take 1 two clips on camera A, which is what turns its
    // number into 1.1 and 1.2.
    t.add("12", 10, nullptr, first->take);
    auto pickup = t.add("12");
    pickup->take->setTakeTypeUUID(t.f.production()->defaultPickUpTakeTypeUUID());
    t.add("12", 10, nullptr, pickup->take);
    // Take 3 has the pick-up type but only one clip. It shows a plain 3: the PU suffix appears
    // here only on the numbers that are split by clip.
    auto single = t.add("12");
    single->take->setTakeTypeUUID(t.f.production()->defaultPickUpTakeTypeUUID());
    t.model->reload();
    // With an empty default the pick-up takes would carry no type at all, and the suffix
    // expectations below would fail for a misleading reason.
    ASSERT_FALSE(t.f.production()->defaultPickUpTakeTypeUUID().isEmpty());
    EXPECT_EQ(t.text(0, "displayTakeNumber"), "1.1");
    EXPECT_EQ(t.text(1, "displayTakeNumber"), "1.2");
    EXPECT_EQ(t.text(2, "displayTakeNumber"), "2.1 PU");
    EXPECT_EQ(t.text(3, "displayTakeNumber"), "2.2 PU");
    EXPECT_EQ(t.text(4, "displayTakeNumber"), "3");
}

TEST(TakeTableModel, RowsAppendedToTheListShowWhatARefillShows)
{
    // Each case: the rows there before, then the rows appended (slate, roll, sound roll, recorded time, and
    // whether the row is another clip of the take before it); the appended table must show, cell for cell,
    // what a table filled afresh with the whole list shows.
    struct Row {
        QString slates, roll, sound;
        double recorded;
        bool sameTake;
    };
    struct Case {
        const char *name;
        int table;
        QList<Row> before, appended;
    };
    const Case cases[] = {
        {"a new take on a roll seen before, no sound yet",
         1,
         {{"5", "A001", "S1", 10, false}, {"5", "A001", "S1", 10, false}},
         {{"5", "A001", "", 0, false}}},
        {"a new take on a new roll and a new sound roll",
         1,
         {{"5", "A001", "S1", 10, false}},
         {{"5", "A002", "S2", 10, false}}},
        {"a sound roll seen two takes back",
         1,
         {{"5", "A001", "S1", 10, false}, {"5", "A001", "S2", 10, false}},
         {{"5", "A001", "S1", 10, false}}},
        {"a second clip of the last take: its first becomes 3.1",
         1,
         {{"5", "A001", "S1", 10, false}, {"5", "A001", "S1", 10, false}, {"5", "A001", "S1", 10, false}},
         {{"5", "A001", "S1", 0, true}}},
        {"another slate in the other slates' table",
         3,
         {{"5", "A001", "S1", 10, false}, {"5", "A001", "S1", 10, false}},
         {{"6", "A001", "S1", 10, false}, {"6", "", "", 0, false}}},
        {"nothing before", 1, {}, {{"5", "A001", "S1", 10, false}, {"5", "A001", "S1", 10, true}}},
    };
    // Appending must also correct rows that were there before. In the fourth case the existing
    // third row shows 3, and has to become 3.1 once a second clip of its take arrives.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Table t(c.table);
        std::map<QString, std::shared_ptr<CameraRoll>> rolls;
        const auto add = [&](const Row &row) {
            std::shared_ptr<CameraRoll> roll;
            if (!row.roll.isEmpty()) {
                auto &known = rolls[row.roll];
                if (!known)
                    known = t.f.roll(QStringLiteral("typeA"), row.roll);
                roll = known;
            }
            // The take is taken from the last row of the list at that moment, so a row marked
            // sameTake has to follow the row it belongs with. On an empty list the mark is ignored
            // and a new take is made.
            const auto take = row.sameTake && !t.list.isEmpty() ? t.list.last()->take : nullptr;
            t.add(row.slates, row.recorded, roll, take)->clip->setSoundRoll(row.sound);
        };
        for (const Row &row : c.before)
            add(row);
        // The model must have worked out the earlier rows before the append, or there would be no
        // state to carry on from and nothing incremental to test.
        t.model->reload();
        const int first = int(t.list.size());
        // The range is announced before the list grows, and both ends are inclusive: with two rows
        // there and one to come it is 2 to 2. Qt requires this order, since views must hear of an
        // insertion before the row count changes.
        t.model->beginAppendRows(first, first + int(c.appended.size()) - 1);
        for (const Row &row : c.appended)
            add(row);
        t.model->endAppendRows(first);
        // The comparison below runs over the rows of the list, so it stops here if the model does
        // not know them all.
        ASSERT_EQ(t.model->rowCount(), t.list.size());

        const auto expectAsRefilled = [&](const char *step) {
            SCOPED_TRACE(step);
            // A second model over the same list, filled from nothing, serves as the expected
            // result. It needs the same table number, columns and rights, so that any difference
            // comes from the incremental update alone.
            TakeTableModel refilled(c.table, &t.list, t.f.production(), nullptr);
            refilled.setColumnIdentifiers(allColumns);
            refilled.setEditRights(true);
            refilled.reload();
            for (int row = 0; row < t.list.size(); ++row)
                for (const QString &column : allColumns) {
                    EXPECT_EQ(t.text(row, column), refilled.textAt(row, column))
                        << row << " " << column.toStdString();
                    EXPECT_EQ(t.model->paintAt(row, column), refilled.paintAt(row, column))
                        << row << " " << column.toStdString();
                }
        };
        // All rows are compared, not just the new ones, because an append can change the text or
        // colour of a row above it.
        expectAsRefilled("appended");
        // The appended rows cut: recorded on a roll and a sound roll of the rows before, then on new ones.
        const std::pair<std::shared_ptr<CameraRoll>, QString> cuts[] = {
            {t.list.first()->cameraRoll, t.list.first()->clip->soundRoll()},
            {t.f.roll(QStringLiteral("typeA"), QStringLiteral("A009")), QStringLiteral("S9")}};
        // The values were copied into the array before any row changed, so they still hold when
        // the rows are rewritten. Where nothing was there before, the first row is itself an
        // appended one, and the first pass gives every row its roll.
        for (const auto &[cutRoll, cutSound] : cuts) {
            for (int row = first; row < t.list.size(); ++row) {
                t.list.at(row)->cameraRoll = cutRoll;
                t.list.at(row)->clip->setSoundRoll(cutSound);
                // A time above 0 ends the rolling state, so a row that was yellow has to lose that
                // colour, and its rolls may now need a start mark.
                t.list.at(row)->clip->setRecordedTime(12);
            }
            // A model reset makes Qt views drop their selection, current cell and open editors.
            // The update from a given row on must therefore reach the same result without one.
            const QSignalSpy resets(t.model.get(), &QAbstractItemModel::modelReset);
            t.model->reloadFrom(first);
            EXPECT_EQ(resets.count(), 0);
            expectAsRefilled(qPrintable(QStringLiteral("cut on %1").arg(cutSound)));
        }
    }
    // What the first case's new row shows, as the user reads it: its take number, the roll going on
    // without a start mark, no sound roll while it rolls.
    Table t;
    // The comparison above only proves that two models agree. These fixed values would also catch
    // a mistake that both share.
    const auto roll = t.f.roll(QStringLiteral("typeA"), QStringLiteral("A001"));
    t.add("5", 10, roll)->clip->setSoundRoll(QStringLiteral("S1"));
    t.model->reload();
    t.model->beginAppendRows(1, 1);
    t.add("5", 0, roll);
    t.model->endAppendRows(1);
    EXPECT_EQ(t.text(1, "displayTakeNumber"), "2");
    // The new take is rolling, yet shows its roll number without a colour because an earlier row
    // already has that roll. The rolling first row in CameraRollMarkers shows N/A on yellow
    // instead.
    EXPECT_EQ(t.text(1, "cameraRoll").toStdString(), "A001");
    EXPECT_EQ(t.background(1, "cameraRoll"), QColor());
    EXPECT_EQ(t.text(1, "soundRoll").toStdString(), "N/A");
    EXPECT_EQ(t.background(1, "soundRoll"), namedColor(korvaneYellow));
}

// The combo works with positions while the file holds the English word: Hold is item 2 and Circle
// item 1. A stored word outside the list selects nothing and shows as empty text.
TEST(TakeTableModel, StatusesStoredInEnglishShownLocalised)
{
    Table t;
    t.add("5")->clip->setClipStatus(QStringLiteral("Hold"));
    t.add("5")->clip->setClipStatus(QStringLiteral("Kept")); // matches no status
    t.model->reload();
    EXPECT_EQ(t.at(0, "clipStatus").data(TakeTableModel::ComboIndexRole).toInt(), 2);
    EXPECT_EQ(t.at(1, "clipStatus").data(TakeTableModel::ComboIndexRole).toInt(), -1);
    EXPECT_EQ(t.text(1, "clipStatus"), QString());
    // The value set is the position in the status list, not its title. Choosing 1 stores the word
    // Circle.
    ASSERT_TRUE(t.model->setData(t.at(1, "clipStatus"), 1));
    EXPECT_EQ(
        t.f.b.db()
            ->scalar("SELECT ClipStatus FROM tblClip WHERE ClipUUID = ?", {t.list.at(1)->clip->clipUUID()})
            .toString(),
        QStringLiteral("Circle"));
    // No reload was called after the edit, so setData itself has to work out the row's colours
    // again.
    EXPECT_EQ(t.background(1, "displayTakeNumber"), namedColor(korvaneGreen));
}

TEST(TakeTableModel, RightsAndWhatNothingStores)
{
    Table t;
    t.add("5");
    t.model->reload();
    EXPECT_TRUE(t.model->flags(t.at(0, "clipNumber")) & Qt::ItemIsEditable);
    EXPECT_TRUE(t.model->flags(t.at(0, "mos")) & Qt::ItemIsUserCheckable);
    // These columns stay closed even with edit rights.
    for (const QString column : {"cameraTypeDescription", "setup", "displayTakeNumber"})
        EXPECT_FALSE(t.model->flags(t.at(0, column)) & Qt::ItemIsEditable) << column.toStdString();
    // The change of rights shows in the flags at once, without a reload.
    t.model->setEditRights(false);
    for (const QString column : {"clipNumber", "lens", "clipStatus"})
        EXPECT_FALSE(t.model->flags(t.at(0, column)) & Qt::ItemIsEditable) << column.toStdString();
    EXPECT_FALSE(t.model->flags(t.at(0, "mos")) & Qt::ItemIsUserCheckable);
    // setData checks the rights as well, so a caller that does not ask for the flags first still
    // cannot change the clip.
    EXPECT_FALSE(t.model->setData(t.at(0, "clipNumber"), "9"));
    EXPECT_EQ(t.list.at(0)->clip->clipNumber(), QString());
}

// A cell identifier carries the row's UUID rather than its position. It can therefore be kept
// across a refill: the second row is found at 1, and at 0 once the first row has been taken out.
TEST(TakeTableModel, IdentifiersFindTheirRowAfterARefill)
{
    Table t;
    t.add("5");
    t.add("5");
    t.model->reload();
    const QString second = t.at(1, "clipNumber").data(TakeTableModel::CellIdentifierRole).toString();
    EXPECT_EQ(t.model->rowForCellIdentifier(second), 1);
    auto dropped = t.list.takeFirst();
    t.model->reload();
    EXPECT_EQ(t.model->rowForCellIdentifier(second), 0);
    const QString gone = TakeTableCellIdentifier::make(1, dropped->completeClipUUID, "clipNumber");
    // An edit may end after its row has left the table. The identifier then matches no row, and
    // the edit is turned down instead of landing on the row that moved up.
    EXPECT_FALSE(t.model->controlTextDidEndEditing(gone, "7"));
    // the same row under another table's number is not this table's
    EXPECT_EQ(t.model->rowForCellIdentifier(
                  TakeTableCellIdentifier::make(3, t.list.at(0)->completeClipUUID, "clipNumber")),
              -1);
}

TEST(TakeTableModel, AFailedEditIsReportedOnceAfterwardsAndShowsTheStoredValue)
{
    Table t;
    t.add("5")->clip->setClipNumber("5");
    // The number is saved first so that the file holds a 5 for the cell to return to after the
    // refused edit.
    t.list.at(0)->clip->save();
    t.model->reload();
    int reports = 0;
    QString reason;
    t.model->setFailureReporter([&](const QString &, const QString &why) {
        ++reports;
        reason = why;
    });
    int announced = 0;
    NotificationCenter::defaultCenter().addObserver(t.model.get(), KorvaneShotChangedInShotWindowNotification,
                                                    [&](const Notification &) { ++announced; });
    // The trigger makes SQLite abort each update of tblClip with this text, while reading still
    // works. That gives a write failure with a known reason.
    t.f.b.db()->execute(
        "CREATE TRIGGER refuse BEFORE UPDATE ON tblClip BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_FALSE(t.model->setData(t.at(0, "clipNumber"), "9"));
    EXPECT_EQ(reports, 0); // nothing from inside the model
    // The report waits in the event queue, so it is delivered only when events are processed,
    // after setData has returned.
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(reason.contains("disk full"));
    EXPECT_EQ(t.text(0, "clipNumber"), "5");
    EXPECT_EQ(announced, 0);
    t.f.b.db()->execute("DROP TRIGGER refuse");
    // The same edit succeeds once the trigger is gone. It posts one notification, and the earlier
    // failure is not reported a second time.
    EXPECT_TRUE(t.model->setData(t.at(0, "clipNumber"), "9"));
    EXPECT_EQ(announced, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, 1);
}

// Typing 10 for the first take fills the later takes of the slate by counting on: 11 and 12.
TEST(TakeTableModel, TypedEditsThroughATable)
{
    Table t;
    for (int i = 0; i < 3; ++i)
        t.add("5");
    t.model->reload();
    ShownTable shownTable(t.model.get());
    QTableView &view = shownTable.view;
    const QModelIndex cell = t.at(0, "clipNumber");
    view.setCurrentIndex(cell);
    view.edit(cell);
    // The open editor is a descendant of the view, which is why it can be looked up there.
    auto *editor = view.findChild<QLineEdit *>();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "10");
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt's delegates commit a Return through the event queue, so the edit is complete only after
    // events have run.
    QCoreApplication::processEvents();
    QStringList numbers;
    // The numbers are read from the file, which proves that the carried ones were stored too and
    // not merely shown.
    for (const auto &row : std::as_const(t.list))
        numbers << t.f.b.db()
                       ->scalar("SELECT ClipNumber FROM tblClip WHERE ClipUUID = ?", {row->clip->clipUUID()})
                       .toString();
    EXPECT_EQ(numbers, (QStringList{"10", "11", "12"}));
    EXPECT_EQ(t.text(2, "clipNumber"), "12");
}

// The result is the position of the item with the typed title, whichever item was selected before.
// Blank text selects the empty item at 0, and -1 means that no item has the title.
TEST(TakeTableDelegate, ATypedComboTitleSelectsItsItem)
{
    const QStringList items{"", "Wide", "Close"};
    EXPECT_EQ(TakeTableDelegate::comboIndexForText(items, -1, "Close"), 2);
    EXPECT_EQ(TakeTableDelegate::comboIndexForText(items, 1, "Close"), 2);
    EXPECT_EQ(TakeTableDelegate::comboIndexForText(items, 1, "Wide"), 1);
    EXPECT_EQ(TakeTableDelegate::comboIndexForText(items, 1, "  "), 0);
    EXPECT_EQ(TakeTableDelegate::comboIndexForText(items, 1, "Medium"), -1);
}

TEST(TakeTableModel, SetupShowsTheSlateItContinues)
{
    Table t;
    auto earlier = t.f.shot(QStringLiteral("11"));
    auto theirs = t.f.camera(earlier, QStringLiteral("typeA"), QStringLiteral("A"));
    t.add("12");
    t.add("12");
    // The setup refers to a camera of another shot, and the column shows the slate of that shot.
    // Camera A exists only after the first add, so the link has to be set after it. Both rows use
    // camera A, so both show 11.
    t.a->setSetupUUID(theirs->cameraUUID());
    t.model->reload();
    EXPECT_EQ(t.text(0, "setup"), QStringLiteral("11"));
    EXPECT_EQ(t.text(1, "setup"), QStringLiteral("11"));
    t.a->setSetupUUID(QString());
    t.model->reload();
    EXPECT_EQ(t.text(0, "setup"), QString());
}

TEST(TakeTableDelegate, AnEditedCellShowsTheNormalTextColourAndGetsItsOwnBack)
{
    // Each case gives combo, dark mode and the expected colour. The kind of editor matters only in
    // dark mode: black for a combo, white for a text field.
    const std::tuple<bool, bool, QColor> cases[] = {{true, true, Qt::black},
                                                    {false, true, Qt::white},
                                                    {true, false, namedColor(scriptNormalTextColor)},
                                                    {false, false, namedColor(scriptNormalTextColor)}};
    for (const auto &[combo, dark, colour] : cases)
        EXPECT_EQ(TakeTableDelegate::editingTextColor(combo, dark), colour) << combo << dark;

    Table t;
    t.add("5", 0); // rolling: painted yellow with black text
    t.model->reload();
    QTableView view;
    TakeTableDelegate delegate;
    view.setModel(t.model.get());
    view.setItemDelegate(&delegate);
    view.show();
    const QModelIndex cell = t.at(0, "clipNumber");
    view.edit(cell);
    auto *editor = view.findChild<QLineEdit *>();
    ASSERT_TRUE(editor);
    // The cell is painted with black text on yellow, but the editor must not take that over: in
    // dark mode its text has to be white.
    EXPECT_EQ(editor->palette().color(QPalette::Text),
              TakeTableDelegate::editingTextColor(false, AppServices::isDarkMode()));
    // Escape closes the editor without storing anything, so the colour checked next changes only
    // because editing has ended.
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black)); // the row's colour again
}

// The check boxes of the wild-track tables store nothing; in the slate tables only a change is stored and
// announced.
TEST(TakeTableModel, WildTrackBoxesStoreNothingAndOnlyAChangePosts)
{
    int posted = 0;
    // The observer is an object of its own because each pass builds a new model. It stays
    // registered across the passes and is removed at the end, as its handler refers to the local
    // counter.
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, KorvaneShotChangedInShotWindowNotification,
                                                    [&](const Notification &) { ++posted; });
    const struct {
        int table;
        bool stores;
    } cases[] = {{TakeTableCellIdentifier::TakesThisSlate, true},
                 {TakeTableCellIdentifier::TakesThisWildTrack, false},
                 {TakeTableCellIdentifier::OtherSlates, true},
                 {TakeTableCellIdentifier::OtherWildTracks, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        Table t(c.table);
        t.model->setColumnIdentifiers(allColumns + QStringList{"takeComplete", "tailSticks", "vfx"});
        t.add("5");
        t.model->reload();
        // Counting starts after the table is filled, so only the box clicks are counted.
        posted = 0;
        for (const char *column : {"mos", "takeComplete", "tailSticks", "vfx"}) {
            const QModelIndex box = t.at(0, QString::fromLatin1(column));
            EXPECT_EQ(bool(t.model->flags(box) & Qt::ItemIsUserCheckable), c.stores) << column;
            EXPECT_EQ(t.model->setData(box, int(Qt::Checked), Qt::CheckStateRole), c.stores) << column;
        }
        // The boxes do not all store in one record: vfx belongs to the camera setting, the other
        // three to the clip, where tailSticks is kept as tailSlate.
        const auto &clip = *t.list.at(0)->clip;
        EXPECT_EQ(clip.mOSFlag(), c.stores);
        EXPECT_EQ(clip.takeComplete(), c.stores);
        EXPECT_EQ(clip.tailSlate(), c.stores);
        EXPECT_EQ(t.list.at(0)->cameraSetting->vFXFlag(), c.stores);
        const QVariant stored = t.f.b.db()->scalar(
            QStringLiteral("SELECT MOSFlag FROM tblClip WHERE ClipUUID = ?"), {clip.clipUUID()});
        EXPECT_EQ(stored.toInt(), c.stores ? 1 : 0);
        // Each of the four boxes posts its own notification.
        EXPECT_EQ(posted, c.stores ? 4 : 0);
        // The stored state again: nothing stored, nothing announced.
        posted = 0;
        // It is false in every table, for two reasons: the slate tables already hold the checked
        // state, and the wild-track tables do not store the box at all.
        EXPECT_FALSE(t.model->setData(t.at(0, "mos"), int(Qt::Checked), Qt::CheckStateRole));
        EXPECT_EQ(posted, 0);
    }
    NotificationCenter::defaultCenter().removeObserver(&observer);
}

// What the table shows follows the takes as they change after it was drawn: a typed clip number and its carry
// to the next takes, a row read again from the file (as a download applies its records) and an edit the file
// refused, which shows the stored number again.
TEST(TakeTableModel, TheDrawnTableShowsEditsCarriesRowsReadAgainAndRefusedEdits)
{
    Table t;
    for (int i = 0; i < 3; ++i)
        t.add("5");
    t.list.at(0)->clip->setClipNumber("1");
    t.list.at(0)->clip->save();
    t.model->reload();
    ShownTable shownTable(t.model.get());
    QTableView &view = shownTable.view;
    // The mouse clicks and the drawing below need a window that is really on screen, so nothing
    // goes on until it is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.resizeRowsToContents();
    const auto shown = [&] {
        // Grabbing forces the cells to be painted, so a failure while drawing would show up here.
        // The strings returned are read from the model, not from the picture.
        view.grab(); // the cells drawn, as the user sees them
        QStringList numbers;
        for (int row = 0; row < t.model->rowCount(); ++row)
            numbers << t.at(row, "clipNumber").data().toString();
        return numbers;
    };
    ASSERT_EQ(shown(), (QStringList{"1", "", ""}));
    const auto typeInto = [&](int row, const QString &text) {
        // The position is worked out on every call and is in viewport coordinates, so the mouse
        // events have to go to the viewport, not to the view.
        const QPoint cell = view.visualRect(t.at(row, "clipNumber")).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cell);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        // ASSERT_TRUE leaves only this lambda. The test goes on after it, and the expectation that
        // follows fails as well.
        ASSERT_TRUE(editor && view.isAncestorOf(editor)) << "the cell did not open for editing";
        // Selecting everything first makes the typed text replace the old number instead of adding
        // to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    typeInto(0, "10");
    EXPECT_EQ(shown(), (QStringList{"10", "11", "12"})) << "the typed number and its carry";

    // the file changed under the window and the row read again, as a download applies its records
    t.f.b.db()->execute("UPDATE tblClip SET ClipNumber = '40' WHERE ClipUUID = ?",
                        {t.list.at(1)->clip->clipUUID()});
    // Only the record is read again, and the model is not reloaded. The cell must therefore take
    // its number from the record when asked, not from a copy made at the last fill.
    t.list.at(1)->clip->revertToStoredRow();
    EXPECT_EQ(shown(), (QStringList{"10", "40", "12"})) << "the row read again";

    // a write the file refuses: the cell shows the stored number again
    t.model->setFailureReporter([](const QString &, const QString &) {});
    t.f.b.db()->execute(
        "CREATE TRIGGER refuse BEFORE UPDATE ON tblClip BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Row 2 is the last one, so no carry to later takes is involved and only the refused number
    // itself is tested.
    typeInto(2, "77");
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), (QStringList{"10", "40", "12"})) << "the refused edit";
    t.f.b.db()->execute("DROP TRIGGER refuse");
}
