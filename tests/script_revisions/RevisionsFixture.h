/*
 * Builds a production file with a ProductionBuilder, then opens the same path in a Document, as a
 * user would. Rows go in through the builder first, because openBuilt() closes the builder's
 * database before the document opens the file. openWindow() opens the document if no test has done
 * so yet and keeps the controller in window, which titles() reads. count() asks the document's
 * database instead, so a test can compare what the window lists with what the file stores.
 */
#pragma once

#include "app/Document.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/ScriptRevision.h"
#include "script/ScriptImportDriver.h"
#include "script/ScriptRevisionsTableModel.h"
#include "script/ScriptRevisionsWindowController.h"
#include "support/DocumentFixture.h"
#include "support/ProductionBuilder.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// A production file built for a test, opened as the user opens it, with its revisions window.
class RevisionsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        builder = std::make_unique<ProductionBuilder>(QStringLiteral("Harbour.korvaneqx"), app.account);
        rememberEpisode(b().episodeUUID());
    }
    void TearDown() override
    {
        // The reverse of SetUp: the base tears down while the builder still exists, and the
        // builder goes last.
        DocumentTest::TearDown();
        builder.reset();
    }

    ProductionBuilder &b() { return *builder; }

    void rememberEpisode(const QString &episodeUUID)
    {
        // The value comes first and the key second. The key ends in the production's UUID, so the
        // choice is remembered per production.
        UserDefaults::standard().setString(
            episodeUUID, QStringLiteral("QXLastSelectedEpisode%1").arg(b().production()->productionUUID()));
    }

    // Makes the production a series with a second episode; returns the second episode.
    std::shared_ptr<Episode> makeSeries(const QString &number = QStringLiteral("2"))
    {
        b().production()->setProductionType(Production::EpisodicSeries);
        b().production()->save();
        return b().insert<Episode>([&](Episode &e) {
            e.setEpisodeNumber(number);
            e.setSortOrder(2);
        });
    }

    std::shared_ptr<ScriptRevision> addRevision(qint64 importOrder, const QString &title,
                                                const QString &importDate = QString(),
                                                const QString &episodeUUID = QString())
    {
        return b().insert<ScriptRevision>([&](ScriptRevision &r) {
            // An empty episode means the builder's own. An empty import date stands for a revision
            // not yet imported.
            r.setEpisodeUUID(episodeUUID.isEmpty() ? b().episodeUUID() : episodeUUID);
            r.setImportOrder(importOrder);
            r.setTitle(title);
            r.setImportDate(importDate);
        });
    }

    std::shared_ptr<Scene> addScene(const QString &number, qint64 eighths, const QString &revisionUUID,
                                    bool current = true, qint64 seconds = 60, bool included = true)
    {
        return b().insert<Scene>([&](Scene &s) {
            s.setEpisodeUUID(b().episodeUUID());
            s.setSceneNumber(number);
            // One past the highest sort order so far, so scenes sort in the order they are added.
            s.setSortOrder(b().production()->maxSceneSortOrder() + 1);
            s.setCurrentVersionFlag(current);
            s.setIncludedFlag(included);
            s.setHasHeadingFlag(true);
            s.setScriptPageNumber(QStringLiteral("1"));
            s.setScriptedEighths(eighths);
            s.setEstimatedRunningTime(seconds);
            s.setScriptRevisionUUID(revisionUUID);
        });
    }

    Document *openBuilt()
    {
        // SQLite does not fully close a connection that still has prepared statements, so these go
        // first.
        b().production()->finalizeAllProductionStatements();
        b().db()->close();
        document = open(b().path());
        // EXPECT and not ASSERT: GoogleTest's ASSERT macros work only in functions returning void.
        EXPECT_NE(document, nullptr);
        return document;
    }

    ScriptRevisionsWindowController *openWindow()
    {
        if (!document)
            openBuilt();
        window = document ? document->menuScriptRevisions() : nullptr;
        EXPECT_NE(window, nullptr);
        return window;
    }

    QStringList titles() const
    {
        QStringList list;
        for (const auto &revision : window->scriptRevisions())
            list << revision->title();
        return list;
    }

    // Rows of a table, read straight from the open document's file.
    qint64 count(const QString &table, const QString &where = QStringLiteral("1"),
                 const QVariantList &values = {}) const
    {
        // Rows flagged as deleted are left out. Table and condition are pasted in as text; only
        // the values are bound.
        Statement st = document->database()->prepare(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DeletedFlag = 0 AND %2").arg(table, where));
        st.bindAll(values);
        return st.step() ? st.integer(0) : -1;
    }

    std::unique_ptr<ProductionBuilder> builder;
    // Neither pointer is deleted here; both stay null until openBuilt() and openWindow() set them.
    Document *document = nullptr;
    ScriptRevisionsWindowController *window = nullptr;
};
