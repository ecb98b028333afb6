#include "reports/ReportScriptPage.h"

#include "platform/data/Production.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptElement.h"
#include "platform/data/records/ScriptPage.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/StripBoardDay.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
QFont courier()
{
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(12);
    return font;
}

constexpr qreal kLineHeight = 15;
} // namespace

// initWithProduction:shootDay:scriptPage:sceneUUID:includeLinesAndNotes:version:printInfo:forEpisodeUUID:
ReportScriptPage::ReportScriptPage(std::shared_ptr<Production> production, std::shared_ptr<StripBoardDay>,
                                   std::shared_ptr<ScriptPage> scriptPage, const QString &sceneUUID,
                                   bool includeLinesAndNotes, qint64, const PrintInfo &printInfo,
                                   const QString &forEpisodeUUID)
    : PagedReportView(printInfo), production_(std::move(production)), scriptPage_(std::move(scriptPage)),
      sceneUUID_(sceneUUID), includeLinesAndNotes_(includeLinesAndNotes)
{
    // The page's paragraphs: those of the episode's current scenes that stand on it, in running order.
    QString episodeUUID = forEpisodeUUID;
    if (episodeUUID.isEmpty()) {
        if (auto scene = production_->getSceneForUUID(sceneUUID_))
            episodeUUID = scene->episodeUUID();
    }
    Statement st = production_->database()->prepare(QStringLiteral(
        "SELECT p.ScriptPartUUID, s.SceneNumber, s.IncludedFlag FROM tblScriptPart p JOIN tblScene s ON "
        "s.SceneUUID = p.SceneUUID WHERE p.DeletedFlag = 0 AND s.DeletedFlag = 0 AND s.EpisodeUUID = ? AND "
        "(s.CurrentVersionFlag = 1 OR s.SceneUUID = ?) AND p.PageNumber = ? ORDER BY s.SortOrder, "
        "p.PageOrder"));
    st.bind(1, episodeUUID);
    st.bind(2, sceneUUID_);
    st.bind(3, scriptPage_ ? scriptPage_->pageNumber() : QString());
    QStringList uuids;
    while (st.step())
        uuids << st.text(0);
    for (const QString &uuid : std::as_const(uuids))
        if (auto part = production_->getScriptPartForUUID(uuid))
            scriptParts_ << part;
    // A scene's first paragraph carries its number, where the scene begins on this page.
    QSet<QString> seen;
    for (const auto &part : std::as_const(scriptParts_)) {
        if (seen.contains(part->sceneUUID()))
            continue;
        seen.insert(part->sceneUUID());
        if (part->pageOrder() == 1 || part->partType() == 1)
            if (auto scene = production_->getSceneForUUID(part->sceneUUID()))
                sceneNumbers_.insert(part->scriptPartUUID(), scene->sceneNumber());
    }
}

ReportScriptPage::~ReportScriptPage() = default;

void ReportScriptPage::layout(ReportLayoutPass &pass)
{
    const PrintInfo &info = printInfo();
    const QFont font = courier();
    const QFontMetricsF metrics(font);
    const qreal bottom = paperSize().height() - info.bottomMargin();
    qreal y = info.topMargin();
    const auto drawAt = [&](const QRectF &rect, const QString &text, int flags) {
        if (pass.needsDrawing(rect.translated(0, pass.pageTop()))) {
            QPainter *painter = pass.painter();
            painter->setFont(font);
            painter->setPen(Qt::black);
            painter->drawText(rect.translated(0, pass.pageTop()), flags, text);
        }
    };
    // The page number, top right.
    const QString number = scriptPage_ ? scriptPage_->pageNumber() + QLatin1Char('.') : QString();
    drawAt(QRectF(0, y, paperSize().width() - info.rightMargin(), kLineHeight), number,
           Qt::AlignRight | Qt::AlignTop);
    y += 2 * kLineHeight;
    for (const auto &part : std::as_const(scriptParts_)) {
        const auto element = production_->scriptElementForPartType(part->partType());
        const qreal left = element ? element->leftIndent() * 72 : 108;
        const qreal right = element ? element->rightIndent() * 72 : 540;
        QString text = part->scriptText();
        if (part->partType() == 3 || part->partType() == 5)
            text = QStringLiteral("          %1\n%2").arg(part->character(), text);
        const QRectF box(left, 0, right - left, 10000);
        const qreal height =
            std::max(kLineHeight, metrics.boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft, text).height());
        if (y + height > bottom && y > info.topMargin() + 2 * kLineHeight) {
            pass.newPage();
            y = info.topMargin();
        }
        if (const auto it = sceneNumbers_.constFind(part->scriptPartUUID()); it != sceneNumbers_.constEnd())
            drawAt(QRectF(info.leftMargin(), y, left - info.leftMargin(), kLineHeight), *it,
                   Qt::AlignLeft | Qt::AlignTop);
        drawAt(QRectF(left, y, right - left, height), text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop);
        y += height + kLineHeight;
    }
}
