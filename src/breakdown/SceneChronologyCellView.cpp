/*
 * Formats a scene into ready-made strings and paints them as a two-line row. stateFor does the
 * lookups and the locale work; paint only fetches a finished State through stateOfRow, so drawing
 * doesn't touch the production. A part that is missing stays an empty string, which paint leaves
 * out of the second line.
 */
#include "breakdown/SceneChronologyCellView.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QStyle>

SceneChronologyCellView::SceneChronologyCellView(QObject *parent) : BreakdownCellView(parent) {}

SceneChronologyCellView::State SceneChronologyCellView::stateFor(Production &production, const Scene &scene)
{
    State state;
    state.lblSceneNumber = scene.sceneNumber();
    // Scene 12 of episode 103 reads "12 (103)". With fewer than two episodes, or when the scene's
    // episode isn't found, the plain scene number stays.
    if (production.episodes().size() >= 2)
        if (const auto episode = production.getEpisodeForUUID(scene.episodeUUID()))
            state.lblSceneNumber =
                QStringLiteral("%1 (%2)").arg(scene.sceneNumber(), episode->episodeNumber());
    state.lblHeading = scene.sceneHeading();
    if (!scene.scriptDay().isEmpty())
        state.lblScriptDay = localized(QStringLiteral("Day")) + QLatin1Char(' ') + scene.scriptDay();
    // Script dates are stored as "MM/dd/yyyy".
    const QDate date = QDate::fromString(scene.scriptDate(), QStringLiteral("MM/dd/yyyy"));
    // An empty or malformed script date parses as invalid and leaves the label empty.
    if (date.isValid())
        state.lblScriptDate = QLocale().toString(date, QLocale::LongFormat);
    // The weekday is the one stored with the scene (1 Sunday to 7 Saturday; 0 none), whether or not the scene
    // has a date.
    const qint64 weekday = scene.scriptDayOfWeek();
    // QLocale counts from 1 for Monday to 7 for Sunday, so the stored number moves back by one and
    // Sunday wraps round: 1 becomes 7, 2 becomes 1, 7 becomes 6. Values outside 1 to 7 give no
    // weekday.
    if (weekday >= 1 && weekday <= 7)
        state.lblWeekday = QLocale().dayName(weekday == 1 ? 7 : int(weekday) - 1);
    state.lblScriptTime = scene.scriptTime();
    return state;
}

void SceneChronologyCellView::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    drawRowBackground(painter, option, index);
    // The state is borrowed from whoever set stateOfRow; a row without one shows just its
    // background.
    const State *state = stateOfRow ? stateOfRow(index.row()) : nullptr;
    if (!state)
        return;
    painter->save();
    const QRect r = option.rect.adjusted(20, 3, -8, -3);
    // A 42-high row leaves 36 after the insets, 18 for each line. With an odd height the second
    // line takes the extra pixel.
    const int half = r.height() / 2;
    QFont bold = option.font;
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(option.palette.text().color());
    // Measured while the bold font is set, since the number is drawn in it. A number 40 wide gets
    // the minimum of 60, so short numbers keep their headings aligned; one 70 wide gets 82.
    const int numberWidth =
        std::max(painter->fontMetrics().horizontalAdvance(state->lblSceneNumber) + 12, 60);
    painter->drawText(QRect(r.left(), r.top(), numberWidth, half), Qt::AlignLeft | Qt::AlignVCenter,
                      state->lblSceneNumber);
    painter->setFont(option.font);
    painter->drawText(
        QRect(r.left() + numberWidth, r.top(), r.width() - numberWidth, half),
        Qt::AlignLeft | Qt::AlignVCenter,
        painter->fontMetrics().elidedText(state->lblHeading, Qt::ElideRight, r.width() - numberWidth));
    QStringList second;
    // Skipping empty parts keeps separators from doubling up or standing at either end.
    for (const QString &part :
         {state->lblScriptDay, state->lblScriptDate, state->lblWeekday, state->lblScriptTime})
        if (!part.isEmpty())
            second << part;
    painter->setPen(QColor(0x55, 0x55, 0x55));
    painter->drawText(QRect(r.left(), r.top() + half, r.width(), r.height() - half),
                      Qt::AlignLeft | Qt::AlignVCenter, second.join(QStringLiteral("  ·  ")));
    painter->restore();
}
