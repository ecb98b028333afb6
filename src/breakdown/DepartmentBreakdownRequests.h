/*
 * Defers what the breakdown's cells ask for, so that a request handled by the breakdown does not
 * run inside the cell's own click handling. Each delegate method packs its arguments into a
 * closure and passes it to later, which queues it on the breakdown's event loop. Note requests
 * take the same path through a reference to the cell requests, and DepartmentBreakdownRequests
 * holds both for one breakdown.
 */
#pragma once

#include "breakdown/DepartmentBreakdownViewController.h"
#include "breakdown/NoteCellView.h"

#include <QMetaObject>
#include <QPointer>

#include <functional>

// The cells report to the breakdown through this: each request runs once the click is over, inside the
// breakdown's guard, and only while the breakdown still lives.
class LaterRequests : public StripDepartmentCellDelegate,
                      public StripDepartmentElementCellDelegate,
                      public StripCharactersExtrasDividerDelegate,
                      public BreakdownCharacterCellDelegate {
public:
    explicit LaterRequests(DepartmentBreakdownViewController *breakdown) : breakdown_(breakdown) {}
    // Returns before the request has run. A delete click on row 3, for example, queues a closure
    // holding 3, the click handler unwinds, and the event loop then calls the breakdown with 3.
    // The request must hold its data by value, since the caller's locals are gone by then; step is
    // the label handed to guarded.
    void later(const QString &step, std::function<void(DepartmentBreakdownViewController &)> request)
    {
        // A QPointer turns null when the breakdown is destroyed, so a request still waiting then
        // does nothing.
        QPointer<DepartmentBreakdownViewController> target(breakdown_);
        QMetaObject::invokeMethod(
            breakdown_,
            [target, step, request] {
                // The inner lambda borrows target and request by reference, so guarded has to run
                // it before it returns.
                if (target)
                    target->guarded(step, [&] { request(*target); });
            },
            Qt::QueuedConnection);
    }
    void stripDepartmentWantsToDeleteStripDepartmentForCellView(int row) override
    {
        later(QStringLiteral("stripDepartmentWantsToDeleteStripDepartmentForCellView:"),
              [row](auto &b) { b.stripDepartmentWantsToDeleteStripDepartmentForCellView(row); });
    }
    void stripDepartmentWantsToAddElementForDepartmentCellView(int row) override
    {
        later(QStringLiteral("stripDepartmentWantsToAddElementForDepartmentCellView:"),
              [row](auto &b) { b.stripDepartmentWantsToAddElementForDepartmentCellView(row); });
    }
    void stripDepartmentWantsToAddNote(int row) override
    {
        later(QStringLiteral("stripDepartmentWantsToAddNote:"),
              [row](auto &b) { b.stripDepartmentWantsToAddNote(row); });
    }
    void stripDepartmentElementWantsToEditElementForCellView(int row) override
    {
        later(QStringLiteral("stripDepartmentElementWantsToEditElementForCellView:"),
              [row](auto &b) { b.stripDepartmentElementWantsToEditElementForCellView(row); });
    }
    void stripDepartmentElementWantsToDeleteElementForCellView(int row) override
    {
        later(QStringLiteral("stripDepartmentElementWantsToDeleteElementForCellView:"),
              [row](auto &b) { b.stripDepartmentElementWantsToDeleteElementForCellView(row); });
    }
    void stripDepartmentElementOnCallSheetChanged(int row, bool on) override
    {
        later(QStringLiteral("onCallSheetChanged:"),
              [row, on](auto &b) { b.stripDepartmentElementOnCallSheetChanged(row, on); });
    }
    void stripCharactersExtrasDividerWantsToAddCharacter() override
    {
        later(QStringLiteral("stripCharactersExtrasDividerWantsToAddCharacter:"),
              [](auto &b) { b.stripCharactersExtrasDividerWantsToAddCharacter(); });
    }
    // The UUID arrives by reference but is captured as a copy, which keeps it valid until the
    // queued call.
    void breakdownCharacterCellWantsToOpenCharacterUUID(int row, const QString &characterUUID) override
    {
        later(QStringLiteral("breakdownCharacterCell:wantsToOpenCharacterUUID:"),
              [row, characterUUID](auto &b) {
                  b.breakdownCharacterCellWantsToOpenCharacterUUID(row, characterUUID);
              });
    }
    void breakdownCharacterCellWantsToRemoveCharacterFromScene(int row) override
    {
        later(QStringLiteral("breakdownCharacterCell:wantsToRemoveCharacterFromScene:"),
              [row](auto &b) { b.breakdownCharacterCellWantsToRemoveCharacterFromScene(row); });
    }
    void breakdownCharacterCellChoseInSceneType(int row, qint64 type) override
    {
        later(QStringLiteral("comboBoxSelectionDidChange:"),
              [row, type](auto &b) { b.breakdownCharacterCellChoseInSceneType(row, type); });
    }

private:
    // Not owned. It is also the context object of the queued call, so it must be alive whenever a
    // cell reports.
    DepartmentBreakdownViewController *breakdown_;
};

// The note rows' requests, likewise.
class LaterNoteRequests : public NoteCellDelegate {
public:
    explicit LaterNoteRequests(LaterRequests &requests) : requests_(requests) {}
    void noteCellWantsToEditNote(NoteCellView *cell) override
    {
        // The note is taken now because the cell may be gone or reused by the time the request
        // runs.
        const auto note = cell->note();
        requests_.later(QStringLiteral("noteCellWantsToEditNote:"), [note](auto &b) {
            // The breakdown's method expects a cell, so a temporary one without a parent carries
            // the note. It lives only for this call, and its pointer must not be kept.
            NoteCellView shown(nullptr, Qt::black);
            shown.setNote(note);
            b.noteCellWantsToEditNote(&shown);
        });
    }
    bool answersNoteCellWantsToDeleteNote() const override { return true; }
    void noteCellWantsToDeleteNote(NoteCellView *cell) override
    {
        // As for editing, the closure keeps the note and not the cell.
        const auto note = cell->note();
        requests_.later(QStringLiteral("noteCellWantsToDeleteNote:"), [note](auto &b) {
            NoteCellView shown(nullptr, Qt::black);
            shown.setNote(note);
            b.noteCellWantsToDeleteNote(&shown);
        });
    }

private:
    // A reference, so the cell requests must outlive this object.
    LaterRequests &requests_;
};

// What the cells of this breakdown tell it, passed on after the click.
struct DepartmentBreakdownRequests {
    explicit DepartmentBreakdownRequests(DepartmentBreakdownViewController *breakdown)
        : cells(breakdown), notes(cells)
    {
    }
    // Must stay declared before notes: members are built in declaration order and destroyed in
    // reverse, so notes refers to a live object throughout. A copy of this struct would have its
    // notes still pointing at the source's cells.
    LaterRequests cells;
    LaterNoteRequests notes;
};
