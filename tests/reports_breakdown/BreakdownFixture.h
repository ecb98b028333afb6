/*
 * Builds a small production and gives tests short helpers to fill it, then prints a report to PDF
 * and reads its text back. Each helper stores one kind of record and returns it where later calls
 * need it: a scene and a department make a breakdown, and a breakdown and an element make an
 * entry. The records refer to each other by UUID, so the order of calls runs from the owner to
 * what hangs on it. All helpers work on the same builder, signed-in participant and first
 * revision.
 */
#pragma once

// A production file with what the printed breakdowns read: a revision, scenes, characters, notes and the
// departments' breakdown entries, and the report read back from the PDF it writes.

#include "support/PdfText.h"
#include "support/ProductionBuilder.h"

#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/appkit/ReportView.h"
#include "platform/data/Production.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"

#include <gtest/gtest.h>

class BreakdownFixture : public ::testing::Test {
protected:
    // The members are initialised in the order they are declared, and the next two need the
    // builder: one signs a participant in, the other calls revision(), which inserts through it.
    // Moving the builder below them would use it before it exists.
    ProductionBuilder b{QStringLiteral("Harbour Lights.korvaneqx")};
    std::shared_ptr<Participant> me = b.signInFirstParticipant();
    std::shared_ptr<ScriptRevision> firstDraft = revision(QStringLiteral("White Draft"), 1);

    std::shared_ptr<Production> production() const { return b.production(); }

    std::shared_ptr<ScriptRevision> revision(const QString &title, qint64 importOrder)
    {
        auto r = b.insert<ScriptRevision>([&](ScriptRevision &r) {
            r.setEpisodeUUID(b.episodeUUID());
            r.setTitle(title);
            r.setImportOrder(importOrder);
            // The date is built from the import order, so order 1 gives "01/01/2026". The pattern
            // has room for one digit, which suits orders 1 to 9.
            r.setRevisionDate(QStringLiteral("01/0%1/2026").arg(importOrder));
        });
        // The record is added to the production's revision list as well as to the database, so
        // that code going through the list finds it without reading the file again.
        production()->scriptRevisions().append(r);
        return r;
    }
    std::shared_ptr<Scene> scene(const QString &number, const QString &heading, const QString &slug = {},
                                 const std::shared_ptr<ScriptRevision> &in = {})
    {
        // The builder adds the scene first and the details are set on it afterwards, so the save()
        // below is needed to store them. Without a revision of its own the scene belongs to the
        // first draft.
        auto s = b.addScene(number, 8);
        s->setSceneHeading(heading);
        s->setSlug(slug);
        s->setScriptRevisionUUID((in ? in : firstDraft)->scriptRevisionUUID());
        s->save();
        return s;
    }
    std::shared_ptr<Character> character(const QString &number, const QString &name)
    {
        return b.insert<Character>([&](Character &c) {
            c.setEpisodeUUID(b.episodeUUID());
            c.setCharacterNumber(number);
            c.setCharacterName(name);
        });
    }
    // Adds a new link on each call and does not look for an existing one. Casting a character
    // twice therefore stores two links, which a test uses to check that the name is listed once.
    void cast(const std::shared_ptr<Character> &c, const std::shared_ptr<Scene> &s)
    {
        b.insert<CharacterInScene>([&](CharacterInScene &link) {
            link.setCharacterUUID(c->characterUUID());
            link.setSceneUUID(s->sceneUUID());
        });
    }
    // A note of the kind on the scene; owner "" is the signed-in user.
    std::shared_ptr<Note> sceneNote(const std::shared_ptr<Scene> &s, qint64 kind, const QString &text,
                                    bool isPrivate = false, const QString &owner = {})
    {
        // A scene's note takes two records: the note with its text and owner, and a link that
        // gives its kind. The note is inserted first because the link needs its UUID.
        auto note = b.insert<Note>([&](Note &n) {
            n.setEntityUUID(s->sceneUUID());
            n.setNote(text);
            n.setPrivateFlag(isPrivate);
            n.setNoteOwnerUUID(owner.isEmpty() ? me->participantUUID() : owner);
            n.setCreatedDate(QStringLiteral("01/01/2026 10:00:00"));
        });
        b.insert<SceneNote>([&](SceneNote &link) {
            link.setSceneUUID(s->sceneUUID());
            link.setNoteUUID(note->noteUUID());
            link.setSceneNoteType(kind);
        });
        return note;
    }
    // Tests that depend on the order of departments pass small numbers; the default of 100 is for
    // those that use a single one.
    std::shared_ptr<Department> department(const QString &title, qint64 sortOrder = 100)
    {
        return b.insert<Department>([&](Department &d) {
            d.setTitle(title);
            d.setSortOrder(sortOrder);
        });
    }
    std::shared_ptr<StripDepartment> breakdown(const std::shared_ptr<Scene> &s,
                                               const std::shared_ptr<Department> &d)
    {
        return b.insert<StripDepartment>([&](StripDepartment &sd) {
            // The strip and scene fields both take the scene's UUID. entry() reads the strip field
            // to fill in its own scene, so the two must stay equal.
            sd.setStripUUID(s->sceneUUID());
            sd.setSceneUUID(s->sceneUUID());
            sd.setDepartmentUUID(d->departmentUUID());
        });
    }
    std::shared_ptr<Element> element(const std::shared_ptr<Department> &d, const QString &title,
                                     const QString &description = {})
    {
        return b.insert<Element>([&](Element &e) {
            e.setDepartmentUUID(d->departmentUUID());
            e.setTitle(title);
            e.setDescription(description);
        });
    }
    // Puts an element into a department's breakdown of a scene. Scene and department are copied
    // from the breakdown, so an entry cannot disagree with it. Without a character the entry
    // belongs to the scene in general.
    void entry(const std::shared_ptr<StripDepartment> &sd, const std::shared_ptr<Element> &e,
               const QString &notes = {}, const std::shared_ptr<Character> &c = {})
    {
        b.insert<StripDepartmentElement>([&](StripDepartmentElement &x) {
            x.setStripDepartmentUUID(sd->stripDepartmentUUID());
            x.setElementUUID(e->elementUUID());
            x.setSceneUUID(sd->stripUUID());
            x.setDepartmentUUID(sd->departmentUUID());
            x.setNotes(notes);
            x.setCharacterUUID(c ? c->characterUUID() : QString());
        });
    }
    // A note on a department's breakdown of a scene.
    void departmentNote(const std::shared_ptr<StripDepartment> &sd, const QString &text,
                        bool isPrivate = false, const QString &owner = {})
    {
        // The note hangs directly on the breakdown record, with no link record and no kind, unlike
        // the notes made by sceneNote().
        b.insert<Note>([&](Note &n) {
            n.setEntityUUID(sd->stripDepartmentUUID());
            n.setNote(text);
            n.setPrivateFlag(isPrivate);
            n.setNoteOwnerUUID(owner.isEmpty() ? me->participantUUID() : owner);
            n.setCreatedDate(QStringLiteral("01/01/2026 10:00:00"));
        });
    }

    static PrintInfo paper(bool letter, qreal left = 35)
    {
        PrintInfo info;
        // The margins below are given as top, bottom, left and right. On Letter the default left
        // margin leaves 612 - 35 - 35 = 542 points for the text, and a left margin of 45 leaves
        // 532.
        info.setPaperSize(letter ? PrintInfo::letterPaperSize() : PrintInfo::a4PaperSize());
        info.setMargins(20, 10, left, 35);
        return info;
    }
    // Writes the report with its own page set-up and loads the file at once. A second report under
    // the same name replaces the first file, but the text already loaded stays as it was.
    PdfText print(ReportView &report, const QString &name = QStringLiteral("report.pdf"))
    {
        const QString path = b.folder() + QLatin1Char('/') + name;
        QString error;
        EXPECT_TRUE(PrintOperation::writePdf(report, report.printInfo(), path, &error))
            << error.toStdString();
        return PdfText::load(path);
    }
    // Every page's footer numbers it out of the pages printed.
    static void expectPageNumbers(const PdfText &pdf)
    {
        // Pages count from 0 here and from 1 in the footer, so page 0 of three must read "Page 1
        // of 3". The total is taken from the PDF itself, which catches a report that expects more
        // or fewer pages than it prints.
        for (int i = 0; i < pdf.pageCount(); ++i)
            EXPECT_TRUE(pdf.page(i).wordsJoined().contains(
                QStringLiteral("Page %1 of %2").arg(i + 1).arg(pdf.pageCount())))
                << "page " << i + 1 << ": " << pdf.page(i).wordsJoined().toStdString();
    }
};
