// Save, Copy and a confirmed Delete of the report layout designer: what they write to the layouts, their
// fields, their master copies and the links from reports to layouts. Each writes in one transaction (a
// production save's master copy in a second one, on the master file); a failed write rolls back, is shown in
// the Error alert, and the designer reads the layouts again.

#include "reports/ReportStylesViewController.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Database.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/KorvaneReport.h"
#include "platform/data/records/KorvaneReportStyle.h"
#include "platform/data/records/KorvaneReportStyleField.h"
#include "platform/data/records/MasterKorvaneReport.h"
#include "platform/data/records/MasterKorvaneReportStyle.h"
#include "platform/data/records/MasterKorvaneReportStyleField.h"
#include "reports/ReportLayoutField.h"
#include "reports/ReportLayoutViewResponder.h"
#include "ui/AppServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include <algorithm>
#include <functional>

namespace {
// Throws instead of returning null, so a caller inside guarded() leaves its work at once and takes
// the failure path, and no caller has to test the result.
std::shared_ptr<MasterData> masterData()
{
    AppServices *services = AppServices::shared();
    std::shared_ptr<MasterData> master = services ? services->masterData() : nullptr;
    if (!master)
        throw std::runtime_error("the master database is not open");
    return master;
}

// Without the shared services the name is an empty string, not an error, so a master layout can
// still be written without a user.
QString currentUser()
{
    AppServices *services = AppServices::shared();
    return services ? services->currentUserScheduleSystemUserUUID() : QString();
}

// Writes the place and width of each chip on the canvas into the held field record of its type (a new one,
// tied to its layout by `own`, for a type that has none), then deletes the held records whose type is no
// longer on the canvas. Positions and widths are whole points.
template <class Field>
void writeChipPlacements(const QList<QPointer<ReportLayoutField>> &chips, RecordList<Field> &held,
                         const std::shared_ptr<Database> &db, const std::function<void(Field &)> &own)
{
    // The first pass goes from chips to records, matching them by field type. With chips of types
    // 3 and 5 and held records of types 5 and 8, type 5 is updated, type 3 is created, and type 8
    // is left for the second pass to delete.
    for (const QPointer<ReportLayoutField> &chip : chips) {
        if (!chip)
            continue;
        std::shared_ptr<Field> F;
        for (const auto &f : std::as_const(held))
            if (f->fieldType() == chip->fieldType()) {
                F = f;
                break;
            }
        if (!F) {
            F = std::make_shared<Field>();
            // The layout's UUID has to be in the record before it is inserted, otherwise the new
            // row would belong to no layout. Text alignment is taken from the chip only here; a
            // record that already exists keeps its own.
            own(*F);
            F->setFieldType(chip->fieldType());
            F->setTextAlignment(chip->textAlignment());
            F->insertIntoDatabase(db, true);
            // The new record joins the held list so that the second pass sees it, and so that
            // saveProduction can copy it to the master list afterwards.
            appendHeld(held, F);
        }
        // New and existing records meet here: the insert above ran without a position, and this
        // save writes it.
        F->setPositionLeft(chip->x());
        F->setPositionTop(chip->y());
        F->setWidth(chip->width());
        F->save();
    }
    // Records to drop are gathered in a list of their own, because removing from `held` while
    // looping over it would invalidate the loop's iterators.
    RecordList<Field> D;
    for (const auto &f : std::as_const(held)) {
        const bool placed = std::any_of(chips.begin(), chips.end(), [&](const auto &chip) {
            return chip && chip->fieldType() == f->fieldType();
        });
        if (!placed) {
            f->deleteFromDatabaseWithGroupUUID(QString());
            D.append(f);
        }
    }
    for (const auto &f : std::as_const(D))
        held.removeAll(f);
    // Released last, once the records are out of `held` and nothing here reads them any more.
    releaseRecords(D, true);
}

// Copies what describes a field's look and place, but neither its own UUID nor its layout's; the
// callers set those when they make a new record. It is a template so that the source can be a
// production field or a master one.
template <class Field> void copyPlacement(const Field &from, MasterKorvaneReportStyleField &to)
{
    to.setFieldType(from.fieldType());
    to.setPositionLeft(from.positionLeft());
    to.setPositionTop(from.positionTop());
    to.setWidth(from.width());
    to.setTextAlignment(from.textAlignment());
}
} // namespace

// Checks the layout, then hands over to the production or the master save inside guarded(), which
// turns a failure into a false result. The controls change only after a save that went through.
void ReportStylesViewController::save()
{
    // A layout prints only the fields on its strip: linked without any, the reports would keep their fixed
    // columns while the designer named them as printed with it.
    if (anyReportTicked() && !layoutHasFields()) {
        showAlert(cmdSave, QStringLiteral("messageOnly"), localized(QStringLiteral("Layout Has No Fields")),
                  localized(QStringLiteral("Drag the fields to print from the palette onto the layout strip "
                                           "before you link reports to this layout, or untick the reports. "
                                           "Nothing was saved.")),
                  localized(QStringLiteral("Ok")), QString(), 0, false);
        // Leaves before any record is touched, so the designer keeps its unsaved changes and the
        // user can go on editing.
        return;
    }
    const bool ok = guarded(QStringLiteral("save:"), [&] {
        if (managingMasterReportStyles_)
            saveMaster();
        else
            saveProduction();
    });
    if (!ok) {
        // The save sets values on the held records before the commit, so after a rollback they may
        // differ from the database and have to be read again.
        reloadAfterFailure();
        return;
    }
    cmdSave->setEnabled(false);
    cmbReportType->setEnabled(true);
    cmbSavedStyles->setEnabled(true);
    cmdAdd->setEnabled(true);
}

// Writes the layout, its fields and the report links to the production and commits them, then
// repeats the result on the master file if the box is ticked. A failure in the master part does
// not undo the production part, which is committed by then.
void ReportStylesViewController::saveProduction()
{
    auto p = production();
    const auto L = selectedKorvaneReportStyle_;
    if (!p || !L)
        return;
    const QString T = tfTitle->text();
    const int k = cmbReportType->currentIndex();
    const bool toMaster = chkSaveToMaster->isChecked();
    // Has to be read before the insert, since the layout has a UUID afterwards. It later decides
    // between insert and save, whether the layout joins the list, and whether a master twin is
    // looked up by UUID.
    const bool wasNew = L->korvaneReportStyleUUID().isEmpty();
    // The reports that named the layout and are no longer ticked: their master twins name none either.
    QSet<QString> unlinked;

    {
        Transaction transaction(p->database());
        L->setTitle(T);
        L->setProductionUUID(p->productionUUID());
        // Stored types start at 1 and combo rows at 0: row 0 is stored as type 1, row 1 as type 2.
        L->setReportStyleType(k + 1);
        L->setWidth(vLayout->width());
        if (wasNew) {
            L->insertIntoDatabase(p->database(), true);
            holdRecord(L);
        } else {
            L->save();
        }
        if (k == 0 || k == 1)
            writeChipPlacements<KorvaneReportStyleField>(
                usedFields_, reportStyleFields_, p->database(), [&](KorvaneReportStyleField &f) {
                    // Runs after the layout's insert, so a new layout has its UUID by the time its
                    // fields ask for it.
                    f.setKorvaneReportStyleUUID(L->korvaneReportStyleUUID());
                });
        for (const auto &R : std::as_const(reports_)) {
            // A ticked report is moved to this layout whatever it named before. An unticked one
            // loses its link only if it named this layout; a report linked to another layout keeps
            // that link.
            if (R->isSelected) {
                R->setKorvaneReportStyleUUID(L->korvaneReportStyleUUID());
            } else if (R->korvaneReportStyleUUID() == L->korvaneReportStyleUUID()) {
                R->setKorvaneReportStyleUUID(QString());
                // Remembered now because the link has just been cleared, and the master pass below
                // could no longer tell which reports had named the layout.
                unlinked.insert(R->korvaneReportUUID());
            }
            R->save();
        }
        transaction.commit();
    }
    // The list gets the new layout only after the commit, so a rolled back insert leaves no entry
    // behind.
    if (wasNew)
        reportStyles_.append(L);
    // The title may have changed, so the list is sorted again; layouts with equal titles keep
    // their order. The combo is then set by UUID, because the row may have moved.
    std::stable_sort(reportStyles_.begin(), reportStyles_.end(), sortByTitle<KorvaneReportStyle>);
    selectSavedStyleQuietly(L->korvaneReportStyleUUID());
    cmdCopy->show();

    if (!toMaster)
        return;
    // The master copy, in its own transaction on the master file.
    auto master = masterData();
    Transaction transaction(master->database());
    std::shared_ptr<MasterKorvaneReportStyle> M;
    // A layout saved before may have a master twin with the same UUID. A new one has just received
    // its UUID, so the lookup is skipped and the search goes by title.
    if (!wasNew)
        M = master->getMasterKorvaneReportStyleForUUID(L->korvaneReportStyleUUID());
    if (M) {
        M->setTitle(T);
        M->setWidth(L->width());
        M->save();
    } else {
        // With no twin by UUID, a master layout of the same title and type is taken over: it keeps
        // its own UUID, while its width and fields become those of this layout.
        RecordList<MasterKorvaneReportStyle> titled;
        master->retainMasterKorvaneReportStylesForTitleForReportStyleType(titled, T, L->reportStyleType());
        if (!titled.isEmpty()) {
            M = titled.front();
            M->setWidth(L->width());
            M->save();
        }
        // Pairs with the retain call above; false means the records are let go without being
        // deleted. M still holds the one that was chosen.
        master->releaseMasterKorvaneReportStylesAlsoDeleting(titled, false);
    }
    if (!M) {
        M = std::make_shared<MasterKorvaneReportStyle>();
        // The twin shares the production layout's UUID, which is how the next save finds it even
        // after the title has changed.
        M->setMasterKorvaneReportStyleUUID(L->korvaneReportStyleUUID());
        M->setScheduleSystemUserUUID(currentUser());
        M->setTitle(T);
        M->setReportStyleType(L->reportStyleType());
        M->setWidth(L->width());
        M->insertIntoDatabase(master->database(), false);
    }
    // Read by M's UUID and not L's, since the two differ when M was found by title.
    RecordList<MasterKorvaneReportStyleField> MF;
    master->retainMasterKorvaneReportStyleFieldsForMasterKorvaneReportStyleUUID(
        MF, M->masterKorvaneReportStyleUUID());
    if (k == 0 || k == 1) {
        // One group UUID for all the field deletions of this save.
        const QString G = Record::newUUID();
        RecordList<MasterKorvaneReportStyleField> D;
        for (const auto &mf : std::as_const(MF)) {
            // Master fields pair with production fields by UUID, not by type. A field without a
            // partner is deleted, so a layout taken over by title loses those of its fields that
            // did not come from this layout.
            std::shared_ptr<KorvaneReportStyleField> held;
            for (const auto &f : std::as_const(reportStyleFields_))
                if (f->korvaneReportStyleFieldUUID() == mf->masterKorvaneReportStyleFieldUUID()) {
                    held = f;
                    break;
                }
            if (held) {
                copyPlacement(*held, *mf);
                mf->save();
            } else {
                mf->deleteFromDatabaseWithGroupUUID(G);
                D.append(mf);
            }
        }
        // The deleted records must also leave MF, because the next loop takes MF as the list of
        // fields the master already has.
        master->releaseMasterKorvaneReportStyleFieldsAlsoDeleting(D, true);
        for (const auto &d : std::as_const(D))
            MF.removeAll(d);
        for (const auto &f : std::as_const(reportStyleFields_)) {
            const bool named = std::any_of(MF.begin(), MF.end(), [&](const auto &mf) {
                return mf->masterKorvaneReportStyleFieldUUID() == f->korvaneReportStyleFieldUUID();
            });
            if (named)
                continue;
            auto copy = std::make_shared<MasterKorvaneReportStyleField>();
            // Production fields without a master partner get one under the same UUID, so the next
            // save updates it instead of deleting and creating it again.
            copy->setMasterKorvaneReportStyleFieldUUID(f->korvaneReportStyleFieldUUID());
            copy->setMasterKorvaneReportStyleUUID(M->masterKorvaneReportStyleUUID());
            copyPlacement(*f, *copy);
            copy->insertIntoDatabase(master->database(), false);
        }
    }
    master->releaseMasterKorvaneReportStyleFieldsAlsoDeleting(MF, false);
    // The twins of the production's reports follow when the master list holds this very layout.
    const bool masterHasLayout =
        bool(master->getMasterKorvaneReportStyleForUUID(L->korvaneReportStyleUUID()));
    // Links go by the production layout's UUID. If M was taken over by title, the master holds no
    // layout of that UUID and no twin is linked to it. If report A stays ticked, B was just
    // unticked and C never named the layout, A's twin is linked when the master has the layout,
    // B's is cleared and C's is left alone.
    for (const auto &R : std::as_const(reports_)) {
        auto MR = master->getMasterKorvaneReportForUUID(R->korvaneReportUUID());
        if (!MR)
            continue;
        if (R->isSelected && masterHasLayout) {
            MR->setMasterKorvaneReportStyleUUID(L->korvaneReportStyleUUID());
            MR->save();
        } else if (!R->isSelected && unlinked.contains(R->korvaneReportUUID())) {
            MR->setMasterKorvaneReportStyleUUID(QString());
            MR->save();
        }
    }
    transaction.commit();
}

// The master counterpart of saveProduction, with one transaction on the master file and no second
// copy to keep in step.
void ReportStylesViewController::saveMaster()
{
    auto master = masterData();
    const auto M = selectedMasterKorvaneReportStyle_;
    if (!M)
        return;
    const int k = cmbReportType->currentIndex();
    // Read before the insert, which gives the layout its UUID.
    const bool wasNew = M->masterKorvaneReportStyleUUID().isEmpty();
    {
        Transaction transaction(master->database());
        M->setTitle(tfTitle->text());
        M->setReportStyleType(k + 1);
        M->setWidth(vLayout->width());
        if (wasNew) {
            // The user is recorded only when the layout is created; later saves by someone else
            // leave it as it is.
            M->setScheduleSystemUserUUID(currentUser());
            M->insertIntoDatabase(master->database(), true);
            holdRecord(M);
        } else {
            M->save();
        }
        if (k == 0 || k == 1)
            writeChipPlacements<MasterKorvaneReportStyleField>(
                usedFields_, masterReportStyleFields_, master->database(),
                [&](MasterKorvaneReportStyleField &f) {
                    f.setMasterKorvaneReportStyleUUID(M->masterKorvaneReportStyleUUID());
                });
        // The same link rule as for production reports: ticked ones take this layout, unticked
        // ones lose it only if they named it.
        for (const auto &MR : std::as_const(masterReports_)) {
            if (MR->isSelected)
                MR->setMasterKorvaneReportStyleUUID(M->masterKorvaneReportStyleUUID());
            else if (MR->masterKorvaneReportStyleUUID() == M->masterKorvaneReportStyleUUID())
                MR->setMasterKorvaneReportStyleUUID(QString());
            MR->save();
        }
        transaction.commit();
    }
    // Added after the commit, so a failed insert never shows up in the list.
    if (wasNew)
        masterReportStyles_.append(M);
    std::stable_sort(masterReportStyles_.begin(), masterReportStyles_.end(),
                     sortByTitle<MasterKorvaneReportStyle>);
    selectSavedStyleQuietly(M->masterKorvaneReportStyleUUID());
    cmdCopy->show();
}

void ReportStylesViewController::copy()
{
    const bool ok = guarded(QStringLiteral("copy:"), [&] {
        if (managingMasterReportStyles_)
            copyMaster();
        else
            copyProduction();
    });
    if (!ok)
        reloadAfterFailure();
}

// Copies the records the designer holds, not the canvas or the title field, so edits that were not
// saved are left out. Reports stay linked to the original.
void ReportStylesViewController::copyProduction()
{
    auto p = production();
    const auto L = selectedKorvaneReportStyle_;
    // A layout without a UUID was never saved, so there is nothing to copy yet.
    if (!p || !L || L->korvaneReportStyleUUID().isEmpty())
        return;
    const bool toMaster = chkSaveToMaster->isChecked();
    auto C = std::make_shared<KorvaneReportStyle>();
    {
        Transaction transaction(p->database());
        C->setProductionUUID(p->productionUUID());
        // "Day Strip" becomes "Day Strip Copy". Titles are not checked for duplicates, so copying
        // the same layout twice gives two of that name, told apart by UUID.
        C->setTitle(QStringLiteral("%1 Copy").arg(L->title()));
        C->setReportStyleType(L->reportStyleType());
        C->setWidth(L->width());
        C->insertIntoDatabase(p->database(), true);
        holdRecord(C);
        // Keeps the new fields so that the master copies can take over their UUIDs, which exist
        // only after the insert.
        RecordList<KorvaneReportStyleField> made;
        for (const auto &F : std::as_const(reportStyleFields_)) {
            auto copy = std::make_shared<KorvaneReportStyleField>();
            copy->setKorvaneReportStyleUUID(C->korvaneReportStyleUUID());
            copy->setFieldType(F->fieldType());
            copy->setPositionLeft(F->positionLeft());
            copy->setPositionTop(F->positionTop());
            copy->setWidth(F->width());
            copy->setTextAlignment(F->textAlignment());
            copy->insertIntoDatabase(p->database(), true);
            made.append(copy);
        }
        // The production copy is committed before the master file is opened for writing, so a
        // failure there leaves it in place.
        transaction.commit();
        if (toMaster) {
            auto master = masterData();
            Transaction masterTransaction(master->database());
            auto M = std::make_shared<MasterKorvaneReportStyle>();
            // Layout and fields share their UUIDs with the production copy, so a later save to the
            // master finds both by UUID.
            M->setMasterKorvaneReportStyleUUID(C->korvaneReportStyleUUID());
            M->setScheduleSystemUserUUID(currentUser());
            M->setTitle(C->title());
            M->setReportStyleType(C->reportStyleType());
            M->setWidth(C->width());
            M->insertIntoDatabase(master->database(), false);
            for (const auto &f : std::as_const(made)) {
                auto mf = std::make_shared<MasterKorvaneReportStyleField>();
                mf->setMasterKorvaneReportStyleFieldUUID(f->korvaneReportStyleFieldUUID());
                mf->setMasterKorvaneReportStyleUUID(C->korvaneReportStyleUUID());
                copyPlacement(*f, *mf);
                mf->insertIntoDatabase(master->database(), false);
            }
            masterTransaction.commit();
        }
    }
    reportStyles_.append(C);
    std::stable_sort(reportStyles_.begin(), reportStyles_.end(), sortByTitle<KorvaneReportStyle>);
    // The combo moves to the copy without opening it; the setter that follows makes it the open
    // layout.
    selectSavedStyleQuietly(C->korvaneReportStyleUUID());
    setSelectedKorvaneReportStyle(C);
    cmdCopy->show();
}

// Works like copyProduction on the master list, again from the held records and not from the
// canvas.
void ReportStylesViewController::copyMaster()
{
    auto master = masterData();
    const auto L = selectedMasterKorvaneReportStyle_;
    if (!L || L->masterKorvaneReportStyleUUID().isEmpty())
        return;
    auto C = std::make_shared<MasterKorvaneReportStyle>();
    {
        Transaction transaction(master->database());
        // The copy keeps the user of the layout it came from, whereas a new layout gets the
        // current one.
        C->setScheduleSystemUserUUID(L->scheduleSystemUserUUID());
        C->setTitle(QStringLiteral("%1 Copy").arg(L->title()));
        C->setReportStyleType(L->reportStyleType());
        C->setWidth(L->width());
        C->insertIntoDatabase(master->database(), true);
        holdRecord(C);
        for (const auto &F : std::as_const(masterReportStyleFields_)) {
            auto copy = std::make_shared<MasterKorvaneReportStyleField>();
            copy->setMasterKorvaneReportStyleUUID(C->masterKorvaneReportStyleUUID());
            copyPlacement(*F, *copy);
            copy->insertIntoDatabase(master->database(), true);
        }
        transaction.commit();
    }
    masterReportStyles_.append(C);
    std::stable_sort(masterReportStyles_.begin(), masterReportStyles_.end(),
                     sortByTitle<MasterKorvaneReportStyle>);
    selectSavedStyleQuietly(C->masterKorvaneReportStyleUUID());
    setSelectedMasterKorvaneReportStyle(C);
    cmdCopy->show();
}

// Deletes the fields and then the layout in one transaction, so a failure cannot leave a layout
// stripped of its fields. The lock is tested here again, right before the write.
void ReportStylesViewController::deleteOpenLayout()
{
    const bool ok = guarded(QStringLiteral("alertViewController:didClickButton:"), [&] {
        if (managingMasterReportStyles_) {
            auto master = masterData();
            const auto L = selectedMasterKorvaneReportStyle_;
            if (!L || L->lockedFlag() != 0)
                return;
            Transaction transaction(master->database());
            // Rows are deleted first, while the list still holds the records; the release call
            // after the loop then lets them go.
            for (const auto &f : std::as_const(masterReportStyleFields_))
                f->deleteFromDatabaseWithGroupUUID(QString());
            master->releaseMasterKorvaneReportStyleFieldsAlsoDeleting(masterReportStyleFields_, true);
            // Master reports that name the layout go on naming it: a report whose layout is gone prints
            // with its built-in one.
            if (L->isInDatabase())
                L->deleteFromDatabaseWithGroupUUID(QString());
            // The release call takes a list, so the single layout is wrapped in one; L keeps the
            // record alive until it has left the designer's list.
            RecordList<MasterKorvaneReportStyle> gone{L};
            master->releaseMasterKorvaneReportStylesAlsoDeleting(gone, true);
            transaction.commit();
            masterReportStyles_.removeAll(L);
        } else {
            auto p = production();
            const auto L = selectedKorvaneReportStyle_;
            // A production layout must also not be in use. The master branch has no such test,
            // since reports may go on naming a layout that is gone.
            if (!p || !L || L->lockedFlag() != 0 || p->stripStyleInUse(L->korvaneReportStyleUUID()))
                return;
            // Fields and layout are deleted under the same group UUID, which marks them as one
            // deletion.
            const QString G = Record::newUUID();
            Transaction transaction(p->database());
            for (const auto &f : std::as_const(reportStyleFields_))
                f->deleteFromDatabaseWithGroupUUID(G);
            p->releaseKorvaneReportStyleFieldsAlsoDeleting(reportStyleFields_, true);
            if (L->isInDatabase())
                L->deleteFromDatabaseWithGroupUUID(G);
            RecordList<KorvaneReportStyle> gone{L};
            p->releaseKorvaneReportStylesAlsoDeleting(gone, true);
            transaction.commit();
            // Taken off the list after the commit, so a rolled back deletion does not make the
            // layout vanish from it.
            reportStyles_.removeAll(L);
        }
    });
    if (!ok) {
        reloadAfterFailure();
        return;
    }
    // Both modes' state is dropped, though only one is in use, so no reference to the deleted
    // layout or its fields remains when the combo is filled again.
    reportStyleFields_.clear();
    masterReportStyleFields_.clear();
    selectedKorvaneReportStyle_.reset();
    selectedMasterKorvaneReportStyle_.reset();
    reloadSavedStyles();
    cancel();
}
