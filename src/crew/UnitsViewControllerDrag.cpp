// The crew table's call-sheet order: a crew row dragged within the crew of its job title, and the order kept.

#include "crew/UnitsViewController.h"

#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/records/UnitParticipant.h"

#include <algorithm>

// Only a crew row with a job title that the current user may order gets a string, and an empty one
// keeps the row from being dragged. A row outside the list yields a default Item, which crewOf
// turns into null, so it ends in the same empty answer.
QString UnitsViewController::pasteboardStringForRow(int row) const
{
    const auto member = crewOf(participantItems_.value(row));
    if (!member || member->departmentParticipantTitleUUID().isEmpty() || !mayOrderCrew())
        return {};
    // Alone in the job title: nothing to order against.
    const bool others =
        std::any_of(participantItems_.cbegin(), participantItems_.cend(), [&](const Item &item) {
            const auto other = crewOf(item);
            return other &&
                   other->departmentParticipantTitleUUID() == member->departmentParticipantTitleUUID() &&
                   other->participantUUID() != member->participantUUID();
        });
    if (!others)
        return {};
    return QStringLiteral("UnitParticipant:%1:%2")
        .arg(member->participantUUID(), member->departmentParticipantTitleUUID());
}

void UnitsViewController::draggingSessionWillBegin(const QList<int> &rows)
{
    if (rows.isEmpty()) {
        participantsRange_ = {0, 0};
        return;
    }
    // The span runs from the first to the last dragged row, gaps included: rows 3 and 5 give {3,
    // 3}. validateDrop reads it until draggingSessionEnded sets it back.
    participantsRange_ = {rows.front(), rows.back() - rows.front() + 1};
}

bool UnitsViewController::validateDrop(const QStringList &items, int row) const
{
    if (items.isEmpty() || row < 1)
        return false;
    // A gap touching the dragged block would move nothing. With row 3 dragged alone, both 3 and 4
    // are refused.
    const auto [location, length] = participantsRange_;
    if (length > 0 && row >= location && row <= location + length)
        return false;
    const QStringList fields = items.front().split(QLatin1Char(':'));
    if (fields.size() < 3)
        return true;
    // Compares with the row the dragged one would land against: dragged down from 2 to gap 5 that
    // is row 4, dragged up from 6 to gap 3 it is row 3.
    const int neighbour = location < row ? row - 1 : row;
    const auto next = crewOf(participantItems_.value(neighbour));
    if (next &&
        (next->departmentParticipantTitleUUID() != fields.at(2) || next->participantUUID() == fields.at(1)))
        return false;
    // The gap must lie inside the title's crew: beside a department row alone the dragged row would land in
    // the next department's group.
    auto sameTitle = [&](int r) {
        const auto member = crewOf(participantItems_.value(r));
        return member && member->departmentParticipantTitleUUID() == fields.at(2) &&
               member->participantUUID() != fields.at(1);
    };
    return sameTitle(row - 1) || sameTitle(row);
}

bool UnitsViewController::performDragReorderParticipants(const QStringList &items, int row)
{
    QStringList titles;
    for (int i = 0; i < items.size(); ++i) {
        const QStringList fields = items.at(i).split(QLatin1Char(':'));
        if (fields.size() < 3)
            continue;
        // The dragged place: the person under that job title (someone may hold two titles in the unit).
        int from = -1;
        for (int r = 0; r < participantItems_.size() && from < 0; ++r)
            if (const auto member = crewOf(participantItems_.at(r));
                member && member->participantUUID() == fields.at(1) &&
                member->departmentParticipantTitleUUID() == fields.at(2))
                from = r;
        if (from < 0)
            continue;
        // Moving a row down first takes it out from above the gap, so its target is row - 1;
        // moving up, item i lands i places below the gap. Rows 2 and 3 dropped at 6 both go to
        // place 5 in turn, and rows 5 and 6 dropped at 2 go to 2 and 3, so both ways keep their
        // order.
        const int to = std::clamp(from < row + i ? row - 1 : row + i, 0, int(participantItems_.size()) - 1);
        participantItems_.move(from, to);
        if (!titles.contains(fields.at(2)))
            titles << fields.at(2);
    }
    if (titles.isEmpty())
        return false;
    // The new orders of all titles touched are saved in one transaction, and the table is rebuilt
    // after the commit.
    Transaction transaction(production_->database());
    for (const QString &title : std::as_const(titles))
        resetParticipantSortOrdersForDepartmentParticipantTitle(title);
    transaction.commit();
    reloadParticipantRows();
    configureParticipantsButtons();
    return true;
}

void UnitsViewController::resetParticipantSortOrdersForDepartmentParticipantTitle(const QString &titleUUID)
{
    // Numbers start at 1 and follow the list, so the rows must already be moved when this runs.
    // Members of other titles are passed over without using up a number.
    qint64 order = 0;
    for (const auto &item : std::as_const(participantItems_))
        if (const auto member = crewOf(item);
            member && member->departmentParticipantTitleUUID() == titleUUID) {
            member->setCallSheetSortOrder(++order);
            member->save();
        }
}
