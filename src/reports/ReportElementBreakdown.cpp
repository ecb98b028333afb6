#include "reports/ReportElementBreakdown.h"

#include "platform/data/Production.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/util/DateUtil.h"
#include "platform/util/StringUtil.h"

#include <QDate>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPen>

#include <cmath>

ReportElementBreakdown::ReportElementBreakdown(std::shared_ptr<Production> production,
                                               std::shared_ptr<Department> department,
                                               const PrintInfo &printInfo)
    : ReportPageFrame(std::move(production), printInfo), department_(std::move(department)),
      font_(systemFont(8)), boldFont_(helvetica(8, true))
{
    const auto &p = this->production();
    reportTitle_ = QStringLiteral("%1 - Breakdown").arg(department_ ? department_->title() : QString());
    if (!p || !department_)
        return;
    RecordList<Note> notes;
    p->retainNotesInScenesForDepartmentUUID(notes, department_->departmentUUID());
    p->sortNotesByStripDepartmentScene(notes);
    // The report keeps its own references; the list is given back at once.
    notes_ = notes;
    p->releaseNotesAlsoDeleting(notes, false);
    p->retainStripDepartmentElementsForDepartmentUUID(items_, department_->departmentUUID());
    p->sortElementByDepartmentEpisodeScene(items_);
}

ReportElementBreakdown::~ReportElementBreakdown()
{
    if (const auto &p = production())
        p->releaseStripDepartmentElementsAlsoDeleting(items_, false);
    items_.clear();
}

int ReportElementBreakdown::totalHeaderHeight() const
{
    const auto &p = production();
    if (!p)
        return 20;
    return p->subtitle().isEmpty() ? 40 : 55;
}

qreal ReportElementBreakdown::pageBudget() const
{
    return paperSize().height() - printInfo().topMargin() - printInfo().bottomMargin() - totalHeaderHeight() -
           20;
}

void ReportElementBreakdown::sceneOfStripDepartment(const QString &stripDepartmentUUID, QString *sceneNumber,
                                                    QString *episodeNumber)
{
    const auto &p = production();
    const auto stripDepartment = p->getStripDepartmentForUUID(stripDepartmentUUID);
    const auto scene = stripDepartment ? p->getSceneForUUID(stripDepartment->stripUUID()) : nullptr;
    *sceneNumber = scene ? scene->sceneNumber() : QString();
    episodeNumber->clear();
    if (scene && p->productionType() != 1) {
        const auto revision = p->getScriptRevisionForUUID(scene->scriptRevisionUUID());
        if (const auto episode =
                p->getEpisodeForUUID(revision ? revision->episodeUUID() : scene->episodeUUID()))
            *episodeNumber = episode->episodeNumber();
    }
}

QString ReportElementBreakdown::textForNote(const Note &note)
{
    const QString text = note.note().trimmed();
    if (text.isEmpty())
        return {};
    QString scene, episode;
    sceneOfStripDepartment(note.entityUUID(), &scene, &episode);
    if (production()->productionType() == 1)
        return QStringLiteral("Sc. %1 - %2").arg(scene, text);
    return QStringLiteral("%1 - Sc. %2 - %3").arg(episode, scene, text);
}

QString ReportElementBreakdown::lineForEntry(const StripDepartmentElement &entry)
{
    QString scene, episode;
    sceneOfStripDepartment(entry.stripDepartmentUUID(), &scene, &episode);
    if (production()->productionType() == 1)
        return QStringLiteral("Sc. %1").arg(scene);
    return QStringLiteral("%1 - Sc. %2").arg(episode, scene);
}

qreal ReportElementBreakdown::heightOf(const QString &text, qreal width) const
{
    return heightInWidthWithFont(text, width, font_);
}

void ReportElementBreakdown::drawWrapped(ReportLayoutPass &pass, const QRectF &rect, const QString &text,
                                         const QColor &color)
{
    QPainter *painter = pass.painter();
    if (!painter || text.isEmpty() || !pass.needsDrawing(rect))
        return;
    painter->save();
    painter->setFont(font_);
    painter->setPen(color);
    painter->drawText(rect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    painter->restore();
}

void ReportElementBreakdown::drawHorizontalLineAt(ReportLayoutPass &pass, qreal y, qreal lineWidth)
{
    const qreal L = printInfo().leftMargin();
    const qreal right = paperSize().width() - printInfo().rightMargin();
    QPainter *painter = pass.painter();
    if (!painter || !pass.needsDrawing(QRectF(L, y, right, 3)))
        return;
    painter->save();
    painter->setPen(QPen(Qt::black, lineWidth));
    painter->drawLine(QPointF(L, y), QPointF(right, y));
    painter->restore();
}

void ReportElementBreakdown::addHeaderForPage(ReportLayoutPass &pass, int page)
{
    if (!pass.painter())
        return;
    const qreal L = printInfo().leftMargin();
    const qreal W = qreal(printableWidth());
    const qreal T = paperSize().height() * page + printInfo().topMargin();
    const int TH = totalHeaderHeight();
    const auto &p = production();
    drawText(pass, QRectF(L, T, 100, 20), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat),
             systemFont(10), Qt::AlignLeft | Qt::AlignTop);
    qreal titleY = T;
    if (p) {
        drawText(pass, QRectF(L, T, W, 20), p->title(), helvetica(15, true), Qt::AlignHCenter | Qt::AlignTop);
        titleY = T + 20;
        if (!p->subtitle().isEmpty()) {
            drawText(pass, QRectF(L, T + 20, W, 15), p->subtitle(), helvetica(15, true),
                     Qt::AlignHCenter | Qt::AlignTop);
            titleY = T + 35;
        }
    }
    drawText(pass, QRectF(L, titleY, W, 20), reportTitle_, helvetica(15, true),
             Qt::AlignHCenter | Qt::AlignTop);
    drawHorizontalLineAt(pass, T + TH - 1, 2);
}

void ReportElementBreakdown::addFooterForPage(ReportLayoutPass &pass, int page)
{
    if (!pass.painter())
        return;
    const qreal L = printInfo().leftMargin();
    const qreal W = qreal(printableWidth());
    const qreal F = paperSize().height() * (page + 1) - printInfo().bottomMargin();
    drawText(pass, QRectF(L, F - 30, W, 15), footerUserLine(), systemFont(10),
             Qt::AlignHCenter | Qt::AlignTop);
    const QRectF logo(L, F - 30, 45, 35);
    if (pass.needsDrawing(logo)) {
        // Logos are resources; a build without them prints the footer without one.
        const QImage image(QStringLiteral(":/images/") + badgeImageName());
        if (!image.isNull())
            pass.painter()->drawImage(logo, image);
    }
    drawText(pass, QRectF(L, F - 15, W, 15),
             QStringLiteral("Page %1 of %2").arg(page + 1).arg(lastPageCount()), systemFont(10),
             Qt::AlignHCenter | Qt::AlignTop);
}

void ReportElementBreakdown::layout(ReportLayoutPass &pass)
{
    const qreal L = printInfo().leftMargin();
    const qreal W = qreal(printableWidth());
    const qreal H = paperSize().height();
    const qreal top = printInfo().topMargin();
    const int TH = totalHeaderHeight();
    const qreal B = pageBudget();
    // The walk's position; rules are drawn at whole points.
    float y = float(top + TH);
    qreal r = B;
    const auto pageFrame = [&] {
        addHeaderForPage(pass, pass.page());
        addFooterForPage(pass, pass.page());
    };
    const auto newPage = [&] {
        pass.newPage();
        pageFrame();
        y = float(H * pass.page() + top + TH);
        r = B;
    };
    const auto rule = [&](qreal width) { drawHorizontalLineAt(pass, std::trunc(y), width); };
    const int centred = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

    pageFrame();
    if (!notes_.isEmpty()) {
        drawText(pass, QRectF(L, y, W, 15), QStringLiteral("Notes"), boldFont_, centred);
        y += 15;
        r -= 15;
        rule(1.5);
        for (const auto &note : std::as_const(notes_)) {
            const QString text = textForNote(*note);
            if (text.isEmpty())
                continue;
            const QColor color =
                note->textColor().isEmpty() ? QColor(Qt::black) : colorFromColorString(note->textColor());
            const qreal h = heightOf(text, W);
            if (h + 2 > r)
                newPage();
            drawWrapped(pass, QRectF(L, y, W, h), text, color);
            y += float(h + 2);
            r -= h + 2;
        }
        rule(2);
        y += 2;
        r -= 2;
    }
    if (items_.isEmpty())
        return;
    if (r < 45)
        newPage();
    drawText(pass, QRectF(L, y, W, 15), QStringLiteral("Items"), boldFont_, centred);
    y += 15;
    rule(1.5);
    r -= 15;
    for (const auto &entry : std::as_const(items_)) {
        if (r < 15)
            newPage();
        drawText(pass, QRectF(L + indent_, y, W - indent_, 15), lineForEntry(*entry), font_,
                 Qt::AlignLeft | Qt::AlignTop);
        y += 15;
        r -= 15;
        const QString notes = entry->notes().trimmed();
        if (notes.isEmpty())
            continue;
        const qreal h = heightOf(notes, W - indent_);
        if (h + 2 > r)
            newPage();
        drawWrapped(pass, QRectF(L + indent_, y, W - indent_, h), notes, Qt::black);
        y += float(h + 2);
        r -= h + 2;
    }
}
