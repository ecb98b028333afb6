#include "reports/ReportFacingPage.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPage.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Take.h"

#include <QPainter>
#include <algorithm>

namespace {
QFont helvetica(int size, bool bold = false)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}
constexpr qreal kRowHeight = 16;
} // namespace

// initWithProduction:shootDay:scriptPage:sceneUUID:shotsIncluded:version:printInfo:
ReportFacingPage::ReportFacingPage(std::shared_ptr<Production> production, std::shared_ptr<StripBoardDay>,
                                   std::shared_ptr<ScriptPage> scriptPage, const QString &sceneUUID,
                                   QStringList &shotsIncluded, qint64, const PrintInfo &printInfo)
    : PagedReportView(printInfo), production_(std::move(production)), scriptPage_(std::move(scriptPage))
{
    if (auto scene = production_->getSceneForUUID(sceneUUID))
        sceneNumber_ = scene->sceneNumber();
    // The scene's shots not placed on an earlier page of this run, each with its takes in take order.
    RecordList<Shot> shots;
    production_->retainShotsForSceneUUID(shots, sceneUUID);
    for (const auto &shot : std::as_const(shots)) {
        if (shotsIncluded.contains(shot->shotUUID()))
            continue;
        Item item{shot, {}};
        production_->retainTakesForShotUUID(item.takes, shot->shotUUID());
        std::stable_sort(item.takes.begin(), item.takes.end(), sortByTakeNumber<Take>);
        if (item.takes.isEmpty())
            continue;
        shotsIncluded << shot->shotUUID();
        items_ << item;
    }
    production_->releaseShotsAlsoDeleting(shots, false);
}

ReportFacingPage::~ReportFacingPage()
{
    for (Item &item : items_)
        production_->releaseTakesAlsoDeleting(item.takes, false);
}

bool ReportFacingPage::anyFacingPageItems() const
{
    return std::any_of(items_.begin(), items_.end(), [](const Item &item) { return !item.takes.isEmpty(); });
}

void ReportFacingPage::layout(ReportLayoutPass &pass)
{
    const PrintInfo &info = printInfo();
    const qreal left = info.leftMargin();
    const qreal width = paperSize().width() - info.leftMargin() - info.rightMargin();
    const qreal bottom = paperSize().height() - info.bottomMargin();
    qreal y = info.topMargin();
    const auto draw = [&](qreal x, qreal w, const QString &text, const QFont &font,
                          int flags = Qt::AlignLeft) {
        const QRectF rect(x, pass.pageTop() + y, w, kRowHeight);
        if (!pass.needsDrawing(rect))
            return;
        QPainter *painter = pass.painter();
        painter->setFont(font);
        painter->setPen(Qt::black);
        painter->drawText(rect, flags | Qt::AlignVCenter, text);
    };
    const auto header = [&] {
        draw(left, width,
             QStringLiteral("%1 %2 - %3 %4")
                 .arg(localized(QStringLiteral("Facing Page")),
                      scriptPage_ ? scriptPage_->pageNumber() : QString(), localized(QStringLiteral("Scene")),
                      sceneNumber_),
             helvetica(14, true), Qt::AlignHCenter);
        y += 2 * kRowHeight;
    };
    header();
    for (const Item &item : std::as_const(items_)) {
        if (y + 2 * kRowHeight > bottom) {
            pass.newPage();
            y = info.topMargin();
            header();
        }
        draw(left, width,
             QStringLiteral("%1 %2").arg(localized(QStringLiteral("Slate")), item.shot->slates()),
             helvetica(12, true));
        y += kRowHeight;
        for (const auto &take : item.takes) {
            if (y + kRowHeight > bottom) {
                pass.newPage();
                y = info.topMargin();
                header();
            }
            draw(left + 20, 80,
                 QStringLiteral("%1 %2").arg(localized(QStringLiteral("Take")), take->displayTakeNumber()),
                 helvetica(11));
            draw(left + 100, width - 100, take->takeNote(), helvetica(11));
            y += kRowHeight;
        }
        y += kRowHeight / 2;
    }
}
