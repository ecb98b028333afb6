#include "platform/data/SchedulingDatabaseTables.h"

#include "platform/data/BuiltInReports.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "platform/data/UserOptions.h"

#include <QHash>
#include <QSet>
#include <sqlite3.h>

const std::vector<const RecordSchema *> &SchedulingDatabaseTables::productionSchemas()
{
    // APPEND-ONLY: the index of a table here is its number in data-sharing batches between installations (the
    // applying side relies on tblScriptRevision being table 9).
    static const std::vector<const RecordSchema *> schemas = {
        &Production::staticSchema(),                           // 0
        &DayNight::staticSchema(),                             // 1
        &Episode::staticSchema(),                              // 2
        &IntExt::staticSchema(),                               // 3
        &Scene::staticSchema(),                                // 4
        &SceneLocation::staticSchema(),                        // 5
        &ScriptElement::staticSchema(),                        // 6
        &ScriptPart::staticSchema(),                           // 7
        &Character::staticSchema(),                            // 8
        &ScriptRevision::staticSchema(),                       // 9
        &CharacterInScene::staticSchema(),                     // 10
        &CharacterType::staticSchema(),                        // 11
        &ScriptPage::staticSchema(),                           // 12
        &EighthsChanged::staticSchema(),                       // 13
        &SceneCredited::staticSchema(),                        // 14
        &SceneNote::staticSchema(),                            // 15
        &Note::staticSchema(),                                 // 16
        &Participant::staticSchema(),                          // 17
        &Department::staticSchema(),                           // 18
        &DepartmentParticipantTitle::staticSchema(),           // 19
        &Unit::staticSchema(),                                 // 20
        &UnitParticipant::staticSchema(),                      // 21
        &StripBoard::staticSchema(),                           // 22
        &StripBoardDay::staticSchema(),                        // 23
        &Strip::staticSchema(),                                // 24
        &StripScene::staticSchema(),                           // 25
        &StripScriptPart::staticSchema(),                      // 26
        &StripScriptPartSelection::staticSchema(),             // 27
        &ElementScriptPart::staticSchema(),                    // 28
        &StripDepartment::staticSchema(),                      // 29
        &StripDepartmentElement::staticSchema(),               // 30
        &Element::staticSchema(),                              // 31
        &TakeType::staticSchema(),                             // 32
        &ISOType::staticSchema(),                              // 33
        &FrameRateType::staticSchema(),                        // 34
        &ShutterAngleType::staticSchema(),                     // 35
        &FOrTStopType::staticSchema(),                         // 36
        &FilmStockType::staticSchema(),                        // 37
        &ColorTemperatureType::staticSchema(),                 // 38
        &SelectType::staticSchema(),                           // 39
        &CameraType::staticSchema(),                           // 40
        &CameraModeType::staticSchema(),                       // 41
        &ShotLookType::staticSchema(),                         // 42
        &Shot::staticSchema(),                                 // 43
        &Take::staticSchema(),                                 // 44
        &Clip::staticSchema(),                                 // 45
        &CalendarPhase::staticSchema(),                        // 46
        &Attachment::staticSchema(),                           // 47
        &UnitParticipantRole::staticSchema(),                  // 48
        &UnitCalendar::staticSchema(),                         // 49
        &StripBoardDayStrip::staticSchema(),                   // 50
        &StripBoardStripDepartmentParticipant::staticSchema(), // 51
        &DepartmentGroupRole::staticSchema(),                  // 52
        // shot window records
        &Slate::staticSchema(),                         // 53
        &ShotScene::staticSchema(),                     // 54
        &Camera::staticSchema(),                        // 55
        &CameraSetting::staticSchema(),                 // 56
        &TakeCameraSetting::staticSchema(),             // 57
        &CameraRoll::staticSchema(),                    // 58
        &CameraLine::staticSchema(),                    // 59
        &TakePhoto::staticSchema(),                     // 60
        &KorvaneReport::staticSchema(),                 // 61
        &KorvaneReportGroup::staticSchema(),            // 62
        &KorvaneReportGroupReport::staticSchema(),      // 63
        &KorvaneReportGroupParticipant::staticSchema(), // 64
        // shoot-day calendar
        &StripBoardDayNote::staticSchema(), // 65
        &Calendar::staticSchema(),          // 66
        // shot window notes and lining
        &ActionNote::staticSchema(),       // 67
        &ActionNoteTake::staticSchema(),   // 68
        &DialogChange::staticSchema(),     // 69
        &DialogChangeTake::staticSchema(), // 70
        &CameraLinePart::staticSchema(),   // 71
        // --- scenestrip: breakdown element departments and links ---
        &ElementDepartment::staticSchema(), // 72
        &ElementLink::staticSchema(),       // 73
        // --- cast: actors, character elements and strip characters ---
        &Actor::staticSchema(),                      // 74
        &CharacterElementDepartment::staticSchema(), // 75
        &StripCharacter::staticSchema(),             // 76
        // --- bdreports: the scratch pad ---
        &ScratchPad::staticSchema(), // 77
        // --- report layouts ---
        &KorvaneReportStyle::staticSchema(),      // 78
        &KorvaneReportStyleField::staticSchema(), // 79
        // new production record classes go here, at the end
    };
    return schemas;
}

const std::vector<const RecordSchema *> &SchedulingDatabaseTables::masterSchemas()
{
    static const std::vector<const RecordSchema *> schemas = {
        &MasterParticipant::staticSchema(),
        &MasterReportSetting::staticSchema(),
        &MasterTakeType::staticSchema(),
        &MasterISOType::staticSchema(),
        &MasterFrameRateType::staticSchema(),
        &MasterShutterAngleType::staticSchema(),
        &MasterFOrTStopType::staticSchema(),
        &MasterFilmStockType::staticSchema(),
        &MasterColorTemperatureType::staticSchema(),
        &MasterSelectType::staticSchema(),
        &MasterCameraType::staticSchema(),
        &MasterCameraModeType::staticSchema(),
        &MasterShotLookType::staticSchema(),
        &MasterCharacterType::staticSchema(),
        &MasterIntExt::staticSchema(),
        &MasterDayNight::staticSchema(),
        &MasterDepartment::staticSchema(),
        &MasterDepartmentParticipantTitle::staticSchema(),
        &MasterAttachment::staticSchema(),
        // shot window records
        &MasterKorvaneReport::staticSchema(),
        &MasterKorvaneReportGroup::staticSchema(),
        &MasterKorvaneReportGroupReport::staticSchema(),
        // --- cast: saved actors ---
        &MasterActor::staticSchema(),
        // report layouts
        &MasterKorvaneReportStyle::staticSchema(),
        &MasterKorvaneReportStyleField::staticSchema(),
    };
    return schemas;
}

const QStringList &SchedulingDatabaseTables::tablesList()
{
    static const QStringList list = [] {
        QStringList names;
        for (const RecordSchema *schema : productionSchemas())
            names << schema->tableName();
        return names;
    }();
    return list;
}

const RecordSchema *SchedulingDatabaseTables::schemaForTable(const QString &table)
{
    static const QHash<QString, const RecordSchema *> byName = [] {
        QHash<QString, const RecordSchema *> map;
        for (const RecordSchema *schema : productionSchemas())
            map.insert(schema->tableName().toLower(), schema);
        for (const RecordSchema *schema : masterSchemas())
            map.insert(schema->tableName().toLower(), schema);
        return map;
    }();
    return byName.value(table.toLower(), nullptr);
}

int SchedulingDatabaseTables::tableNumberForTable(const QString &table)
{
    static const QHash<QString, int> numbers = [] {
        QHash<QString, int> map;
        const QStringList &names = tablesList();
        for (int i = 0; i < names.size(); ++i)
            map.insert(names.at(i).toLower(), i);
        return map;
    }();
    return numbers.value(table.toLower(), -1);
}

int SchedulingDatabaseTables::columnNumberForTable(const QString &table, const QString &columnName)
{
    if (tableNumberForTable(table) < 0)
        return -1;
    const RecordSchema *schema = schemaForTable(table);
    return schema ? schema->columnNumber(columnName) : -1;
}

namespace {

QString sqlType(DataType type)
{
    switch (type) {
    case DataType::Integer:
        return QStringLiteral("INTEGER NOT NULL DEFAULT 0");
    case DataType::Real:
        return QStringLiteral("REAL NOT NULL DEFAULT 0");
    case DataType::Attachment:
    case DataType::Thumbnail:
        return QStringLiteral("BLOB");
    default:
        return QStringLiteral("TEXT NOT NULL DEFAULT ''");
    }
}

// The UUID columns the queries filter on (every reference column; the key has its primary-key index).
// An index only speeds reading: a file that cannot be written is read without those it lacks.
// `present` holds the names of the file's indexes, lower-cased: an index the file has already is not asked
// for again (each statement that names the schema costs a parse of its own).
void createIndexes(Database &db, const RecordSchema &schema, const QSet<QString> &present)
{
    if (sqlite3_db_readonly(db.handle(), "main") == 1)
        return;
    const auto create = [&](const QString &name, const QString &definition) {
        if (!present.contains(name.toLower()))
            db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 %2").arg(name, definition));
    };
    for (int i = Record::FirstFieldColumn; i < schema.columnCount(); ++i) {
        const QString &name = schema.column(i).name;
        if (name.endsWith(QLatin1String("UUID")) && name != QLatin1String("ProductionUUID"))
            create(QStringLiteral("idx%1%2").arg(schema.tableName(), name),
                   QStringLiteral("ON %1 (%2)").arg(schema.tableName(), name));
    }
    // The page a script part prints on: a script page finds its scenes by it.
    if (schema.tableName() == QLatin1String("tblScriptPart"))
        create(QStringLiteral("idxtblScriptPartPageNumber"), QStringLiteral("ON tblScriptPart (PageNumber)"));
    // Elements by title as the add-element sheet lists them (ASCII case folded, then the title, then the
    // row): it reads them a page at a time in that order. The few titles not in ASCII, which fold otherwise,
    // it reads whole, through an index of those alone (its reads name the condition exactly so).
    if (schema.tableName() == QLatin1String("tblElement")) {
        create(QStringLiteral("idxtblElementTitle"),
               QStringLiteral("ON tblElement (Title COLLATE NOCASE, Title)"));
        create(QStringLiteral("idxtblElementTitleNotAscii"),
               QStringLiteral("ON tblElement (Title) WHERE length(Title) <> length(CAST(Title AS BLOB))"));
    }
    // A scene's running order in its episode: a script page finds the scenes before and after its own by it.
    if (schema.tableName() == QLatin1String("tblScene")) {
        create(QStringLiteral("idxtblSceneEpisodeSortOrder"),
               QStringLiteral("ON tblScene (EpisodeUUID, SortOrder)"));
        // The scene list's count and totals, read from the index alone: a scene's row, with its heading and
        // descriptions, is many times the size of these few numbers.
        create(QStringLiteral("idxtblSceneEpisodeTotals"),
               QStringLiteral("ON tblScene (EpisodeUUID, CurrentVersionFlag, DeletedFlag, IncludedFlag, "
                              "PlaceholderSceneFlag, ScriptedEighths)"));
    }
    // A shot's takes by number: the next take of a shot is read from the top of them.
    if (schema.tableName() == QLatin1String("tblTake"))
        create(QStringLiteral("idxtblTakeShotTakeNumber"),
               QStringLiteral("ON tblTake (ShotUUID, TakeNumber) WHERE DeletedFlag = 0"));
    // A camera's clips by the whole number their clip number starts with: the next clip number of a camera
    // type is read from the top of each of its cameras' clips, however many clips the production holds.
    if (schema.tableName() == QLatin1String("tblClip"))
        create(QStringLiteral("idxtblClipCameraClipNumber"),
               QStringLiteral("ON tblClip (CameraUUID, CAST(ClipNumber AS INTEGER)) WHERE DeletedFlag = 0"));
}

const char *const changeLogSql =
    "CREATE TABLE IF NOT EXISTS tblDataChangeLog ("
    "DataChangeLogID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "ChangeType TEXT NOT NULL DEFAULT '', "
    "TableName TEXT NOT NULL DEFAULT '', "
    "RecordUUID TEXT NOT NULL DEFAULT '', "
    "ColumnName TEXT NOT NULL DEFAULT '', "
    "DeleteGroupUUID TEXT NOT NULL DEFAULT '', "
    "UTFDateTime TEXT NOT NULL DEFAULT '', "
    "BatchUUID TEXT NOT NULL DEFAULT '', "
    "ServerBatchID INTEGER NOT NULL DEFAULT 0); "
    "CREATE INDEX IF NOT EXISTS idxDataChangeLogBatchUUID ON tblDataChangeLog (BatchUUID)";

} // namespace

QString SchedulingDatabaseTables::createTableSql(const RecordSchema &schema)
{
    QStringList columns;
    columns << schema.keyColumn() + QStringLiteral(" TEXT PRIMARY KEY NOT NULL");
    for (int i = 1; i < schema.columnCount(); ++i)
        columns << schema.column(i).name + QLatin1Char(' ') + sqlType(schema.column(i).type);
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
        .arg(schema.tableName(), columns.join(QStringLiteral(", ")));
}

void SchedulingDatabaseTables::ensureTables(Database &db, const std::vector<const RecordSchema *> &schemas)
{
    Transaction transaction(db);
    // The file's tables with their columns, and its indexes, read in one pass (names lower-cased, as SQLite
    // compares them): a file that is up to date is then left without a statement more.
    QHash<QString, QSet<QString>> columnsOfTables;
    QSet<QString> indexes;
    {
        Statement st = db.prepare(QStringLiteral(
            "SELECT m.type, m.name, p.name FROM sqlite_master AS m LEFT JOIN pragma_table_info(m.name) AS p "
            "ON m.type = 'table' WHERE m.type IN ('table', 'index')"));
        while (st.step()) {
            if (st.text(0) == QLatin1String("index"))
                indexes.insert(st.text(1).toLower());
            else
                columnsOfTables[st.text(1).toLower()].insert(st.text(2).toLower());
        }
    }
    for (const RecordSchema *schema : schemas) {
        const auto table = columnsOfTables.constFind(schema->tableName().toLower());
        if (table == columnsOfTables.constEnd()) {
            db.exec(createTableSql(*schema));
        } else {
            for (int i = 1; i < schema->columnCount(); ++i) {
                const auto &column = schema->column(i);
                if (!table->contains(column.name.toLower())) {
                    db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                .arg(schema->tableName(), column.name, sqlType(column.type)));
                }
            }
        }
        createIndexes(db, *schema, indexes);
    }
    transaction.commit();
}

void SchedulingDatabaseTables::verifyTablesInDatabase(Database &db)
{
    updateProductionTablesInDatabase(db);
}

void SchedulingDatabaseTables::updateProductionTablesInDatabase(Database &db)
{
    Transaction transaction(db);
    // Dialogue numbers became text: a file that holds them only as whole numbers gets them copied once, in
    // the transaction that adds the text column (n becomes "n", 0 none). The old column stays as it was.
    const bool copiesDialogueNumbers = db.tableExists(QStringLiteral("tblScriptPart")) && [&db] {
        QStringList columns = db.columnsOfTable(QStringLiteral("tblScriptPart"));
        for (QString &name : columns)
            name = name.toLower();
        return columns.contains(QLatin1String("dialoguenumber")) &&
               !columns.contains(QLatin1String("dialoguenumbertext"));
    }();
    // Action notes gained the choice to print on the lined script: the notes of an older file, which all
    // printed, keep printing.
    const bool printsOldActionNotes = db.tableExists(QStringLiteral("tblActionNote")) && [&db] {
        QStringList columns = db.columnsOfTable(QStringLiteral("tblActionNote"));
        for (QString &name : columns)
            name = name.toLower();
        return !columns.contains(QLatin1String("includeonlinedscriptflag"));
    }();
    ensureTables(db, productionSchemas());
    if (printsOldActionNotes)
        db.exec(QStringLiteral("UPDATE tblActionNote SET IncludeOnLinedScriptFlag = 1"));
    if (copiesDialogueNumbers) {
        db.exec(QStringLiteral("UPDATE tblScriptPart SET DialogueNumberText = CASE "
                               "WHEN DialogueNumber IS NULL OR DialogueNumber = 0 THEN '' "
                               "ELSE CAST(DialogueNumber AS TEXT) END"));
    }
    BuiltInReports::addMissingToProduction(db);
    db.exec(QString::fromLatin1(changeLogSql));
    db.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS tblProductionSetting (SettingKey TEXT PRIMARY KEY NOT NULL, "
        "SettingValue TEXT NOT NULL DEFAULT '')"));
    transaction.commit();
    db.setLogsChanges(true);
}

void SchedulingDatabaseTables::verifyMasterTablesInDatabase(Database &db)
{
    ensureTables(db, masterSchemas());
    db.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS tblMasterSetting (SettingKey TEXT PRIMARY KEY NOT NULL, "
                       "SettingValue TEXT NOT NULL DEFAULT '')"));
    db.setLogsChanges(false);
    BuiltInReports::addMissingToMaster(db);
}

// ---- default records of a new production ----

namespace {

template <class T> std::shared_ptr<T> insertNew(Production &production, const std::function<void(T &)> &fill)
{
    auto record = std::make_shared<T>();
    record->setValueAt(record->schema().columnNumber(QStringLiteral("ProductionUUID")),
                       production.productionUUID());
    fill(*record);
    record->insertIntoDatabase(production.database(), true);
    return record;
}

// Copies the master list of a lookup type (MasterX -> X) into the production, keeping each item's UUID so the
// two stay twins; falls back to the given titles when the master list is empty. Returns the production items.
void copyLookupList(Production &production, MasterData *masterData, const RecordSchema &productionSchema,
                    const QStringList &fallbackTitles)
{
    const RecordSchema *masterSchema =
        SchedulingDatabaseTables::schemaForTable(QStringLiteral("tblMaster") + productionSchema.className());
    auto db = production.database();
    int copied = 0;
    if (masterData && masterSchema) {
        Statement st =
            masterData->database()->prepare(masterSchema->selectSql({}, QStringLiteral("SortOrder")));
        while (st.step()) {
            auto item = productionSchema.make();
            item->setUuid(st.text(0));
            for (int i = Record::FirstFieldColumn; i < masterSchema->columnCount(); ++i) {
                const int target = productionSchema.columnNumber(masterSchema->columnName(i));
                if (target >= Record::FirstFieldColumn)
                    item->setValueAt(target, st.value(i));
            }
            item->setValueAt(productionSchema.columnNumber(QStringLiteral("ProductionUUID")),
                             production.productionUUID());
            // A production that was made from the same master list before may already hold the twin's key.
            if (db->scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                               .arg(productionSchema.tableName(), productionSchema.keyColumn()),
                           {item->uuid()})
                    .isValid())
                item->setUuid(Record::newUUID());
            item->insertIntoDatabase(db, false);
            ++copied;
        }
    }
    if (copied > 0)
        return;
    qint64 order = 0;
    for (const QString &title : fallbackTitles) {
        auto item = productionSchema.make();
        item->setValueAt(productionSchema.columnNumber(QStringLiteral("ProductionUUID")),
                         production.productionUUID());
        item->setValueAt(productionSchema.columnNumber(QStringLiteral("Title")), title);
        item->setValueAt(productionSchema.columnNumber(QStringLiteral("SortOrder")), ++order);
        item->insertIntoDatabase(db, true);
    }
}

} // namespace

void SchedulingDatabaseTables::addDefaultRecordsForNewProduction(Production &production,
                                                                 const QString &scheduleSystemUserUUID,
                                                                 MasterData *masterData)
{
    auto db = production.database();
    if (!db)
        throw std::invalid_argument("addDefaultRecordsForNewProduction: the production is not in a database");
    Transaction transaction(*db);

    auto unit = insertNew<Unit>(production, [](Unit &u) {
        u.setTitle(QStringLiteral("Main Unit"));
        u.setSortOrder(1);
        u.setActiveFlag(true);
        u.setHoursPerDay(12);
        u.setMainUnitFlag(true);
    });
    production.setMainUnitUUID(unit->unitUUID());
    production.save();
    insertNew<StripBoard>(production, [&](StripBoard &b) {
        b.setUnitUUID(unit->unitUUID());
        b.setTitle(QStringLiteral("Main Unit"));
        b.setSortOrder(1);
        b.setActiveFlag(true);
        b.setApprovedFlag(true);
    });
    insertNew<Episode>(production, [&](Episode &e) {
        e.setEpisodeNumber(QStringLiteral("1"));
        e.setUnitUUID(unit->unitUUID());
        e.setSortOrder(1);
        e.setShowUnscheduledStripsFlag(true);
    });

    auto continuity = insertNew<Department>(production, [](Department &d) {
        d.setTitle(QStringLiteral("Continuity"));
        d.setSortOrder(1);
    });
    auto supervisor = insertNew<DepartmentParticipantTitle>(production, [&](DepartmentParticipantTitle &t) {
        t.setDepartmentUUID(continuity->departmentUUID());
        t.setTitle(QStringLiteral("Script Supervisor"));
        t.setSortOrder(1);
    });
    production.setSettingValueForKey(continuity->departmentUUID(), QXContinuityDepartmentUUID);
    production.setSettingValueForKey(supervisor->departmentParticipantTitleUUID(),
                                     QXScriptSupervisorTitleUUID);

    // The creator: file creator and owner, in the main unit.
    const QString account = scheduleSystemUserUUID.toLower();
    auto master = masterData ? masterData->getMasterParticipantForScheduleSystemUserUUID(account) : nullptr;
    auto creator = insertNew<Participant>(production, [&](Participant &p) {
        p.setScheduleSystemUserUUID(account);
        p.setFileCreatorFlag(true);
        p.setFileOwnerFlag(true);
        p.setDepartmentUUID(continuity->departmentUUID());
        p.setDepartmentParticipantTitleUUID(supervisor->departmentParticipantTitleUUID());
        if (master) {
            p.setFirstName(master->firstName());
            p.setLastName(master->lastName());
            p.setEmailAddress(master->emailAddress());
            p.setPhone(master->phone());
        }
    });
    insertNew<UnitParticipant>(production, [&](UnitParticipant &m) {
        m.setUnitUUID(unit->unitUUID());
        m.setParticipantUUID(creator->participantUUID());
        m.setDepartmentUUID(continuity->departmentUUID());
        m.setDepartmentParticipantTitleUUID(supervisor->departmentParticipantTitleUUID());
        m.setSortOrder(1);
    });

    // Paragraph formats of the script page (indents in inches from the left page edge).
    struct Format {
        int partType;
        const char *name;
        double left;
        double right;
        int linesBefore;
    };
    static const Format formats[] = {
        {1, "Scene Heading", 1.5, 7.5, 1}, {2, "Action", 1.5, 7.5, 1},   {3, "Dialogue", 2.5, 6.0, 0},
        {4, "Transition", 5.5, 7.5, 1},    {5, "Dialogue", 2.5, 6.0, 0}, {8, "General", 1.5, 7.5, 1},
        {13, "Character", 3.5, 7.5, 1},
    };
    for (const Format &f : formats) {
        insertNew<ScriptElement>(production, [&](ScriptElement &e) {
            e.setPartType(f.partType);
            e.setElementType(QString::fromLatin1(f.name));
            e.setLeftIndent(f.left);
            e.setRightIndent(f.right);
            e.setLinesBeforeText(f.linesBefore);
        });
    }

    // The built-in character type, then the master lists (or the usual values).
    auto builtIn = std::make_shared<CharacterType>();
    builtIn->setUuid(BuiltInCharacterTypeUUID);
    builtIn->setProductionUUID(production.productionUUID());
    builtIn->setTitle(QStringLiteral("Cast"));
    builtIn->setFirstNumber(1);
    builtIn->setSortOrder(0);
    builtIn->insertIntoDatabase(db, false);

    copyLookupList(production, masterData, CharacterType::staticSchema(), {});
    copyLookupList(
        production, masterData, IntExt::staticSchema(),
        {QStringLiteral("INT"), QStringLiteral("EXT"), QStringLiteral("INT/EXT"), QStringLiteral("EXT/INT")});
    copyLookupList(production, masterData, DayNight::staticSchema(),
                   {QStringLiteral("DAY"), QStringLiteral("NIGHT"), QStringLiteral("MORNING"),
                    QStringLiteral("EVENING"), QStringLiteral("DAWN"), QStringLiteral("DUSK"),
                    QStringLiteral("CONTINUOUS")});
    copyLookupList(production, masterData, TakeType::staticSchema(),
                   {QStringLiteral("Regular"), QStringLiteral("Pickup")});
    for (const RecordSchema *schema :
         {&ISOType::staticSchema(), &FrameRateType::staticSchema(), &ShutterAngleType::staticSchema(),
          &FOrTStopType::staticSchema(), &FilmStockType::staticSchema(),
          &ColorTemperatureType::staticSchema(), &SelectType::staticSchema(), &CameraType::staticSchema(),
          &CameraModeType::staticSchema(), &ShotLookType::staticSchema()})
        copyLookupList(production, masterData, *schema, {});

    if (auto regular = getRecordWhere<TakeType>(db, QStringLiteral("SortOrder = 1")))
        production.setSettingValueForKey(regular->takeTypeUUID(), KORVANERegularTakeTypeUUID);
    if (auto pickup = getRecordWhere<TakeType>(db, QStringLiteral("SortOrder = 2")))
        production.setSettingValueForKey(pickup->takeTypeUUID(), KORVANEPickupTakeTypeUUID);
    // The user's own option values (Preferences) are the new production's.
    if (masterData)
        for (const QString &key : UserOptions::keys())
            if (const QString value = masterData->settingValueForKey(key); !value.isEmpty())
                production.setSettingValueForKey(value, key);
    if (production.settingValueForKey(QXPaperSize).isEmpty())
        production.setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    BuiltInReports::addMissingToProduction(*db);
    // The facing pages and the detailed editor's log start with the default title and every switch off.
    const QString noOptions = QStringLiteral("SCRIPT FACING PAGE") + QStringLiteral("|0").repeated(27);
    for (const QString &key : {QStringLiteral("KORVANEReportOptionsFacingPages"),
                               QStringLiteral("KORVANEReportDetailedEditorsLog")})
        if (production.settingValueForKey(key).isEmpty())
            production.setSettingValueForKey(noOptions, key);
    transaction.commit();
}
