#include "ListsFixture.h"

#include "platform/data/Database.h"
#include "platform/data/SchedulingDatabaseTables.h"
#include "platform/data/records/ISOType.h"
#include "platform/data/records/MasterISOType.h"

#include <QCheckBox>

using D = LookupListDeclaration;
using F = LookupListRecordFields;

namespace {
std::shared_ptr<MasterISOType> addMasterISO(MasterData &master, const QString &title,
                                            const QString &uuid = {})
{
    auto m = std::make_shared<MasterISOType>();
    if (!uuid.isEmpty())
        m->setMasterISOTypeUUID(uuid);
    m->setScheduleSystemUserUUID(QStringLiteral("test-user"));
    m->setTitle(title);
    m->setSortOrder(master.maxMasterISOTypeSortOrder() + 1);
    m->insertIntoDatabase(master.database(), uuid.isEmpty());
    return m;
}
} // namespace

class ListPatternTest : public ListsTest {};

// Titles: empty refused, blanks accepted, duplicates refused in any letter case, an item renamed to itself
// in another case accepted.
TEST_F(ListPatternTest, TitlesAreCheckedCaseBlindAndOnlyEmptyIsRefused)
{
    LookupListViewController *vc = list(openProduction(LookupLists::isoTypes()));
    add(vc, QStringLiteral("Clear"));
    ASSERT_EQ(rowOf(vc, QStringLiteral("Clear")) >= 0, true);
    const int count = int(vc->items().size());

    const auto answerAlert = [this](AddEditLookupItemViewController *) { runner().answer(1); };
    add(vc, QString(QLatin1String("")), answerAlert);
    ModalRequest alert = runner().lastAsked();
    EXPECT_EQ(alert.title, QStringLiteral("Save"));
    EXPECT_EQ(alert.message, QStringLiteral("Please enter the title."));
    EXPECT_EQ(vc->items().size(), count);

    add(vc, QStringLiteral("CLEAR"), answerAlert);
    alert = runner().lastAsked();
    EXPECT_EQ(alert.message, QStringLiteral("The title you have entered has already been used."));
    EXPECT_EQ(vc->items().size(), count);

    add(vc, QStringLiteral("   "));
    EXPECT_EQ(vc->items().size(), count + 1) << "blanks are a title";

    rename(vc, rowOf(vc, QStringLiteral("Clear")), QStringLiteral("clear"));
    EXPECT_GE(rowOf(vc, QStringLiteral("clear")), 0);
    EXPECT_EQ(runner().pendingAnswers(), 0);
}

// Save to master: a copy under the same UUID unless the master list has the title; renames and deletes
// follow the twin by UUID only; no twin is renamed onto another master item's title.
TEST_F(ListPatternTest, SaveToMasterFollowsTheTwinByUUIDNotByTitle)
{
    addMasterISO(master(), QStringLiteral("800"));
    addMasterISO(master(), QStringLiteral("3200"));
    LookupListViewController *vc = list(openProduction(LookupLists::isoTypes()));
    vc->chkSaveToMaster->click();
    ASSERT_TRUE(vc->chkSaveToMaster->isChecked());

    add(vc, QStringLiteral("800"));
    const LookupRecord same = vc->items().at(rowOf(vc, QStringLiteral("800")));
    EXPECT_FALSE(master().getMasterISOTypeForUUID(same->uuid())) << "the master list had that title";
    rename(vc, rowOf(vc, QStringLiteral("800")), QStringLiteral("850"));
    EXPECT_TRUE(master().masterISOTypeForTitle(QStringLiteral("800"))) << "a same-title item is no twin";

    add(vc, QStringLiteral("1600"));
    const QString uuid = vc->items().at(rowOf(vc, QStringLiteral("1600")))->uuid();
    ASSERT_TRUE(master().getMasterISOTypeForUUID(uuid));
    rename(vc, rowOf(vc, QStringLiteral("1600")), QStringLiteral("1250"));
    EXPECT_EQ(master().getMasterISOTypeForUUID(uuid)->title(), QStringLiteral("1250"));

    rename(vc, rowOf(vc, QStringLiteral("1250")), QStringLiteral("3200"));
    EXPECT_EQ(master().getMasterISOTypeForUUID(uuid)->title(), QStringLiteral("1250"))
        << "the twin is not renamed onto another master item's title";

    deleteRow(vc, rowOf(vc, QStringLiteral("3200")));
    EXPECT_FALSE(master().getMasterISOTypeForUUID(uuid));
    EXPECT_FALSE(production()->getISOTypeForUUID(uuid));

    // With the box unchecked the master list is left alone.
    vc->chkSaveToMaster->click();
    EXPECT_EQ(master().settingValueForKey(KORVANESaveToMasterISOTypes), QStringLiteral("N"));
    add(vc, QStringLiteral("640"));
    EXPECT_FALSE(master().masterISOTypeForTitle(QStringLiteral("640")));
}

// A user who is not the file owner renames and drags, but sees neither Add nor Delete; the master list
// offers both and deletes any item.
TEST_F(ListPatternTest, RightsOfTheOwnerOfTheFileAndOfOthers)
{
    LookupListViewController *vc = list(openProduction(LookupLists::isoTypes()));
    add(vc, QStringLiteral("A"));
    add(vc, QStringLiteral("B"));
    setFileOwner(false);
    vc->refreshView();
    vc->selectRow(0);
    EXPECT_TRUE(vc->cmdAdd->isHidden());
    EXPECT_TRUE(vc->cmdDelete->isHidden());
    vc->deleteItem(); // pressed anyway (a stale button): nothing happens, nothing is asked
    EXPECT_EQ(runner().asked().size(), 2);
    rename(vc, rowOf(vc, QStringLiteral("A")), QStringLiteral("A2"));
    EXPECT_GE(rowOf(vc, QStringLiteral("A2")), 0);
    EXPECT_FALSE(vc->pasteboardStringForRow(0).isEmpty());

    LookupListViewController *mv = list(openMaster(LookupLists::isoTypes()));
    add(mv, QStringLiteral("M"));
    mv->selectRow(rowOf(mv, QStringLiteral("M")));
    EXPECT_FALSE(mv->cmdAdd->isHidden());
    EXPECT_FALSE(mv->cmdDelete->isHidden());
}

// Rows A B C D: the drags of the pattern, each renumbering 1 to 4 and noticed once.
TEST_F(ListPatternTest, DragsReorderAndRenumberFromOne)
{
    struct Case {
        QString dragged;
        int row;
        QStringList order;
    };
    const QList<Case> cases = {
        {"A", 3, {"B", "C", "A", "D"}}, {"D", 0, {"D", "A", "B", "C"}}, {"B", 1, {"A", "B", "C", "D"}},
        {"B", 2, {"A", "B", "C", "D"}}, {"A", 4, {"B", "C", "D", "A"}},
    };
    LookupListViewController *vc = list(openProduction(LookupLists::frameRateTypes()));
    for (const LookupRecord &r : LookupRecords(vc->items())) {
        vc->selectRow(0);
        runner().answer(1);
        vc->deleteItem();
        Q_UNUSED(r);
    }
    ASSERT_TRUE(vc->items().isEmpty());
    for (const QString t : {"A", "B", "C", "D"})
        add(vc, t);
    int &notices = observe(FrameRateTypeAddedNotification);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dragged.toStdString() + " above row " + std::to_string(c.row));
        // Back to A B C D.
        vc->refreshView();
        for (const QString t : {"A", "B", "C", "D"})
            vc->performDragReorder({vc->pasteboardStringForRow(rowOf(vc, t))}, int(vc->items().size()));
        notices = 0;
        const QString text = vc->pasteboardStringForRow(rowOf(vc, c.dragged));
        EXPECT_EQ(text, QStringLiteral("FrameRateType:") + vc->items().at(rowOf(vc, c.dragged))->uuid());
        EXPECT_TRUE(vc->acceptDrop(vc->tvTableView, {text}, c.row, false));
        EXPECT_EQ(titles(vc), c.order);
        EXPECT_EQ(notices, 1);
        for (int i = 0; i < vc->items().size(); ++i)
            EXPECT_EQ(F::integer(vc->items().at(i), F::SortOrder), i + 1);
    }
    // Another list's text or an unknown UUID is ignored.
    vc->acceptDrop(vc->tvTableView,
                   {QStringLiteral("ISOType:") + vc->items().at(0)->uuid(),
                    QStringLiteral("FrameRateType:none"), QStringLiteral("junk")},
                   0, false);
    EXPECT_EQ(titles(vc), (QStringList{"B", "C", "D", "A"}));
    // Stored: a fresh fill shows the order.
    vc->refreshView();
    EXPECT_EQ(titles(vc), (QStringList{"B", "C", "D", "A"}));
}

// In use means in use anywhere in the file: a table added later that refers to the value keeps it from
// being deleted, and Delete checks again when it is pressed.
TEST_F(ListPatternTest, AnItemInUseAnywhereIsNotDeletedEvenWhenItCameIntoUseAfterSelection)
{
    LookupListViewController *vc = list(openProduction(LookupLists::isoTypes()));
    add(vc, QStringLiteral("500"));
    const int row = rowOf(vc, QStringLiteral("500"));
    const QString uuid = vc->items().at(row)->uuid();
    vc->selectRow(row);
    EXPECT_FALSE(vc->cmdDelete->isHidden());

    // Another window starts using it: a table of the shot windows, not known to the lists.
    production()->database()->execute(
        QStringLiteral("CREATE TABLE tblProbeSetting (ProbeSettingUUID TEXT PRIMARY KEY NOT NULL, "
                       "DeletedFlag INTEGER, ISOTypeUUID TEXT)"));
    production()->database()->execute(QStringLiteral("INSERT INTO tblProbeSetting VALUES ('p1', 0, ?)"),
                                      {uuid});
    QTest::mouseClick(vc->cmdDelete, Qt::LeftButton);
    EXPECT_GE(rowOf(vc, QStringLiteral("500")), 0) << "no confirmation, nothing deleted";
    EXPECT_TRUE(production()->isoTypeInUseforUUID(uuid));
    vc->configureButtons();
    EXPECT_TRUE(vc->cmdDelete->isHidden());

    // A deleted referrer does not count.
    production()->database()->execute(QStringLiteral("UPDATE tblProbeSetting SET DeletedFlag = 1"));
    EXPECT_FALSE(production()->isoTypeInUseforUUID(uuid));

    // The production's default shutter angle is in use.
    LookupListViewController *angles = list(openProduction(LookupLists::shutterAngleTypes()));
    add(angles, QStringLiteral("172.8"));
    const QString angle = angles->items().at(rowOf(angles, QStringLiteral("172.8")))->uuid();
    EXPECT_FALSE(production()->shutterAngleTypeInUseforUUID(angle));
    production()->setSettingValueForKey(angle, KORVANEShutterAngleTypeUUID);
    EXPECT_TRUE(production()->shutterAngleTypeInUseforUUID(angle));
}

// A failed write shows the Error alert and the list is filled again from the store.
TEST_F(ListPatternTest, AFailedWriteIsShownAndTheListRefilledFromTheStore)
{
    LookupListViewController *vc = list(openProduction(LookupLists::isoTypes()));
    add(vc, QStringLiteral("100"));
    production()->database()->execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON tblISOType BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    int &notices = observe(ISOTypeAddedNotification);
    rename(vc, rowOf(vc, QStringLiteral("100")), QStringLiteral("200"),
           [this](AddEditLookupItemViewController *) { runner().answer(1); }); // the Error alert
    const ModalRequest error = runner().lastAsked();
    EXPECT_EQ(error.title, QStringLiteral("Error"));
    EXPECT_TRUE(error.message.contains(QStringLiteral("refused")));
    EXPECT_GE(rowOf(vc, QStringLiteral("100")), 0);
    EXPECT_LT(rowOf(vc, QStringLiteral("200")), 0);
    EXPECT_EQ(notices, 0) << "a failed write is no change";

    // A failed renumbering leaves the stored order, shown again.
    add(vc, QStringLiteral("400"));
    notices = 0;
    const QStringList order = titles(vc);
    runner().answer(1); // the Error alert
    vc->acceptDrop(vc->tvTableView, {vc->pasteboardStringForRow(0)}, int(vc->items().size()), false);
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Error"));
    EXPECT_EQ(titles(vc), order);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(runner().pendingAnswers(), 0);
}

// The master copy is written after the production's own write: when it fails, the Error alert shows and
// the production item stays.
TEST_F(ListPatternTest, AFailedMasterCopyIsShownAndTheProductionItemStays)
{
    master().database()->execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblMasterISOType "
                                                "BEGIN SELECT RAISE(ABORT, 'master refused'); END"));
    LookupListViewController *vc = list(openProduction(LookupLists::isoTypes()));
    vc->chkSaveToMaster->click();
    int &notices = observe(ISOTypeAddedNotification);
    add(vc, QStringLiteral("2000"), [this](AddEditLookupItemViewController *) { runner().answer(1); });
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Error"));
    EXPECT_TRUE(runner().lastAsked().message.contains(QStringLiteral("master refused")));
    const int row = rowOf(vc, QStringLiteral("2000"));
    ASSERT_GE(row, 0);
    EXPECT_TRUE(production()->getISOTypeForUUID(vc->items().at(row)->uuid()));
    EXPECT_FALSE(master().getMasterISOTypeForUUID(vc->items().at(row)->uuid()));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(vc->presentedAddEdit(), nullptr);
}
