#pragma once

// The root record of a production file and the way to every list of its records.
//
// A production is opened on a connection the document owns: Production(db, false). Lists are fetched into
// caller-owned RecordList<T> with retain... operations (each record's userCount raised by one) and handed
// back with the matching release...AlsoDeleting (true also deletes them); the caller then empties its list
// (the records stay readable in it until then). get...ForUUID returns a record without holding it, or null.
// While a record is held anywhere, fetching it again yields the same object.
//
// The operations are grouped by record family, each family a base class with its own header and source under
// production/ (ProductionScenes, ProductionScript, ProductionShots ...); callers call them on the production
// as on one class. Each family header only forward-declares its records: a caller includes the record headers
// (records/Scene.h ...) of the records it uses.
//
// Adding the operations of a new record type: declare the record (see Record.h), add it to the catalogue,
// then add its operations to its family (declared in the family's header, each a line or two in its source on
// the generic helpers of RecordQueries.h), named as the system names them (retainShotsForSceneUUID(list,
// sceneUUID), getShotForUUID(uuid), releaseShotsAlsoDeleting(list, alsoDeleting) ...).

#include "platform/data/Record.h"
#include "platform/data/production/ProductionAttachments.h"
#include "platform/data/production/ProductionBreakdown.h"
#include "platform/data/production/ProductionCharacters.h"
#include "platform/data/production/ProductionCrew.h"
#include "platform/data/production/ProductionLining.h"
#include "platform/data/production/ProductionLookupLists.h"
#include "platform/data/production/ProductionProgress.h" // the daily progress reports
#include "platform/data/production/ProductionReports.h"
#include "platform/data/production/ProductionScenes.h"
#include "platform/data/production/ProductionScript.h"
#include "platform/data/production/ProductionSharing.h"
#include "platform/data/production/ProductionShootDays.h"
#include "platform/data/production/ProductionShotNotes.h" // shot window notes and lining
#include "platform/data/production/ProductionShots.h"
#include "platform/data/production/ProductionStrips.h"
#include "platform/data/production/ProductionTakes.h" // take tables

#include <QHash>
#include <QStringList>

class Participant;

#define PRODUCTION_FIELDS(F)                                                                                 \
    F(Text, title, Title)                                                                                    \
    F(Integer, productionType, ProductionType)                                                               \
    F(DateTime, storedPublishedDate, PublishedDate)                                                          \
    F(Integer, lastDataSharingBatchIDDownloaded, LastDataSharingBatchIDDownloaded)                           \
    F(Flag, fileCreatorRegisteredFlag, FileCreatorRegisteredFlag)                                            \
    F(Text, mainUnitUUID, MainUnitUUID)                                                                      \
    F(Flag, changesForUpload, ChangesForUpload)                                                              \
    F(Text, subtitle, Subtitle)                                                                              \
    F(Real, scriptPageLayoutFactor, ScriptPageLayoutFactor)

class Production : public Record,
                   public ProductionScenes,
                   public ProductionScript,
                   public ProductionCharacters,
                   public ProductionCrew,
                   public ProductionShootDays,
                   public ProductionStrips,
                   public ProductionLookupLists,
                   public ProductionShots,
                   public ProductionReports,
                   public ProductionSharing,
                   public ProductionTakes,     // take tables
                   public ProductionShotNotes, // shot window notes and lining
                   public ProductionAttachments,
                   public ProductionLining,
                   public ProductionBreakdown, // the printed breakdowns
                   public ProductionProgress { // the daily progress reports
    KORVANE_RECORD(Production, productionUUID, ProductionUUID, PRODUCTION_FIELDS)

public:
    // Production types.
    enum { SingleProduction = 1, EpisodicSeries = 2 };

    // Wraps an open production file (its tables already brought up to date): reads the production row and,
    // unless justLooking, the cached lists.
    // initWithDatabase:justLooking:
    Production(const std::shared_ptr<Database> &db, bool justLooking);

    // The stored published date; "" when the production was never published (the stored "0001-01-01 00:00:00"
    // of a reset file reads as "" too).
    QString publishedDate() const;

    // The connection; setDatabase hands the production, and every record still held, a new connection to the
    // same file (after the document closed and opened it again).
    std::shared_ptr<Database> database() const { return Record::database(); }
    void setDatabase(const std::shared_ptr<Database> &db);

    // Loads the cached lists (episodes, script revisions, characters, INT/EXT, DAY/NIGHT, acts, locations,
    // script formats, lookup values), and gives the connection the page cache of a production in use.
    void setupProductionForUse();
    // Drops the cached lists and the current user.
    void removeAllObjects();
    // Finalizes every prepared statement of the connection (before it closes).
    void finalizeAllProductionStatements();

    // Settings: text values under the keys of Constants.h; a missing key reads "".
    QString settingValueForKey(const QString &key);
    void setSettingValueForKey(const QString &value, const QString &key);

    // The take types chosen for regular takes and pickups (production settings).
    QString defaultTakeTypeUUID() { return settingValueForKey(QStringLiteral("KORVANERegularTakeTypeUUID")); }
    QString defaultPickUpTakeTypeUUID()
    {
        return settingValueForKey(QStringLiteral("KORVANEPickupTakeTypeUUID"));
    }

    // The participant of the logged-in user (set by the document).
    std::shared_ptr<Participant> currentUser() const { return currentUser_; }
    void setCurrentUser(const std::shared_ptr<Participant> &participant) { currentUser_ = participant; }

    // Whether any stored record of any table of the file refers to uuid in a column of that name, the
    // column not being the table's key (for the in-use tests of lookup values). The referring tables are
    // read from the file's own catalogue, so a table added later joins the test without naming it here.
    bool uuidInUse(const QString &columnName, const QString &uuid);

    // ---- windows: dialogue numbers ----
    // Numbers the dialogue parts of every scene from 1 in page order, all in one transaction.
    void numberAllDialogue();
    // Sets every dialogue number back to 0, in one transaction.
    void eraseAllNumberedDialogue();

private:
    std::shared_ptr<Database> db() const { return Record::database(); }
    void loadCaches();
    void dropCaches();

    std::shared_ptr<Participant> currentUser_;
    // Column name -> the SELECT of each table that refers to it, read at the connection's schema generation
    // below.
    QHash<QString, QStringList> referringQueries_;
    const Database *referringDatabase_ = nullptr;
    quint64 referringSchemaGeneration_ = 0;
};
