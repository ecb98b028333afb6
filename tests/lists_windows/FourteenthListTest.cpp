/*
 * Builds a lookup list from scratch and drives it through the generic list window, on both the
 * production and the master side. The field macros give two record types their columns, and
 * probeTypes() packs the names and the storage callbacks into one declaration. The test creates
 * both tables first, because the callbacks query them once the list is read. Adding, copying,
 * reordering and deleting then run through those callbacks, and the rows in the two databases are
 * the state they share.
 */
#include "ListsFixture.h"

#include "platform/data/RecordQueries.h"
#include "platform/data/SchedulingDatabaseTables.h"

#include <QCheckBox>

// A list the application does not have: its records and one declaration are all it takes.
#define PROBETYPE_FIELDS(F)                                                                                  \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)
class ProbeType : public Record {
    KORVANE_RECORD(ProbeType, probeTypeUUID, ProbeTypeUUID, PROBETYPE_FIELDS)
};
#define MASTERPROBETYPE_FIELDS(F)                                                                            \
    F(Text, scheduleSystemUserUUID, ScheduleSystemUserUUID)                                                  \
    F(Text, title, Title)                                                                                    \
    F(Integer, sortOrder, SortOrder)
// A separate type from ProbeType gives the master value its own table, so a copy can carry the
// production item's UUID without the two rows clashing.
class MasterProbeType : public Record {
    KORVANE_RECORD(MasterProbeType, masterProbeTypeUUID, MasterProbeTypeUUID, MASTERPROBETYPE_FIELDS)
};

namespace {
const LookupListDeclaration &probeTypes()
{
    // Built once, on the first call. Later calls return the same object, so a reference to it
    // stays valid until the program ends. The inner d is a local that the lambda fills and
    // returns.
    static const LookupListDeclaration d = [] {
        LookupListDeclaration d;
        d.kind = QStringLiteral("ProbeType");
        d.storyboard = QStringLiteral("ProbeTypes");
        d.identifier = QStringLiteral("probeTypesWindowController");
        d.windowControllerName = QStringLiteral("ProbeTypesWindowController");
        d.viewControllerName = QStringLiteral("ProbeTypesViewController");
        d.addEditName = QStringLiteral("AddEditProbeTypeViewController");
        d.cellViewName = QStringLiteral("ProbeTypeCellView");
        d.saveToMasterKey = QStringLiteral("KORVANESaveToMasterProbeTypes");
        d.notification = QStringLiteral("ProbeTypeAddedNotification");
        d.masterWindowTitle = QStringLiteral("Master Probes");
        d.productionTitlePart = QStringLiteral("Probes");
        d.addHeading = QStringLiteral("Adding Probe");
        d.editHeading = QStringLiteral("Edit Probe");
        d.proposedTitle = QStringLiteral("New Probe");
        // The callbacks assigned through s capture nothing, so they remain usable after the local
        // declaration they are set on has gone.
        LookupListStore &s = d.store;
        // Reads in SortOrder, which is what lets a dragged order show up again after a refresh.
        // The typed list becomes untyped because the store's signature names no record type.
        s.retainAll = [](Production &p) {
            RecordList<ProbeType> list;
            retainRecords(p.database(), list, {}, {}, QStringLiteral("SortOrder"));
            return untypedRecords(list);
        };
        s.release = [](Production &, const LookupRecords &r, bool alsoDeleting) {
            releaseRecords(typedRecords<ProbeType>(r), alsoDeleting);
        };
        // Usage is looked up by column name, so a table counts as a user as soon as it has a
        // ProbeTypeUUID column, as tblProbeUser does in the test.
        s.inUse = [](Production &p, const QString &uuid) {
            return p.uuidInUse(QStringLiteral("ProbeTypeUUID"), uuid);
        };
        s.maxSortOrder = [](Production &p) {
            return maxOfColumn<ProbeType>(p.database(), QStringLiteral("SortOrder"));
        };
        // Probes have no in-memory array in the production, so the cache is empty and the two
        // callbacks after it do nothing.
        s.cache = [](Production &) { return LookupRecords(); };
        s.appendToCache = [](Production &, const LookupRecord &) {};
        s.sortCache = [](Production &) {};
        s.make = [] { return LookupRecord(std::make_shared<ProbeType>()); };
        s.retainMasterAll = [](MasterData &m) {
            RecordList<MasterProbeType> list;
            retainRecords(m.database(), list, {}, {}, QStringLiteral("SortOrder"));
            return untypedRecords(list);
        };
        s.releaseMaster = [](MasterData &, const LookupRecords &r, bool alsoDeleting) {
            releaseRecords(typedRecords<MasterProbeType>(r), alsoDeleting);
        };
        s.getMasterForUUID = [](MasterData &m, const QString &uuid) {
            return LookupRecord(getRecordForUUID<MasterProbeType>(m.database(), uuid));
        };
        s.maxMasterSortOrder = [](MasterData &m) {
            return maxOfColumn<MasterProbeType>(m.database(), QStringLiteral("SortOrder"));
        };
        s.makeMaster = [] { return LookupRecord(std::make_shared<MasterProbeType>()); };
        return d;
    }();
    return d;
}
} // namespace

TEST_F(ListsTest, AFourteenthListIsOneDeclarationAndARecord)
{
    openDocument();
    production()->database()->execute(SchedulingDatabaseTables::createTableSql(ProbeType::staticSchema()));
    master().database()->execute(SchedulingDatabaseTables::createTableSql(MasterProbeType::staticSchema()));

    // The window is built directly from the declaration instead of being looked up by storyboard
    // and identifier, so the test also adds it to the document and sets its title.
    auto *window = new LookupListWindowController(probeTypes());
    document->addWindowController(window);
    window->window()->setWindowTitle(window->windowTitleForDocumentDisplayName(QStringLiteral("Prod")));
    EXPECT_EQ(window->window()->windowTitle(), QStringLiteral("Prod - Probes"));
    LookupListViewController *vc = list(window);
    vc->refreshView();
    // Checked before the adds, since the master copy looked up further down is made while an item
    // is being added.
    vc->chkSaveToMaster->click();
    int &notices = observe(probeTypes().notification);
    for (const QString t : {"A", "B", "C"})
        add(vc, t);
    EXPECT_EQ(titles(vc), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(notices, 3);
    EXPECT_TRUE(getRecordForUUID<MasterProbeType>(master().database(), vc->items().at(0)->uuid()));

    // Row 2 of A, B, C goes to position 0, giving C, A, B. The final false means between rows, not
    // onto one.
    vc->acceptDrop(vc->tvTableView, {vc->pasteboardStringForRow(2)}, 0, false);
    EXPECT_EQ(titles(vc), (QStringList{"C", "A", "B"}));
    // With no cache to answer from, the same order after a refresh shows that the drag was written
    // to the database.
    vc->refreshView();
    EXPECT_EQ(titles(vc), (QStringList{"C", "A", "B"}));

    // A table that refers to it keeps a used value from being deleted.
    production()->database()->execute(
        QStringLiteral("CREATE TABLE tblProbeUser (ProbeUserUUID TEXT PRIMARY KEY NOT NULL, DeletedFlag "
                       "INTEGER, ProbeTypeUUID TEXT)"));
    production()->database()->execute(QStringLiteral("INSERT INTO tblProbeUser VALUES ('u', 0, ?)"),
                                      {vc->items().at(0)->uuid()});
    // Row 0 is C, now referred to by tblProbeUser, so its Delete stays hidden. Row 1 is A, which
    // nothing uses; deleting it leaves C and B.
    vc->selectRow(0);
    EXPECT_TRUE(vc->cmdDelete->isHidden());
    deleteRow(vc, 1);
    EXPECT_EQ(titles(vc), (QStringList{"C", "B"}));
    EXPECT_EQ(runner().pendingAnswers(), 0);
}
