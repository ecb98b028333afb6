/*
 * Prints a character's owed scenes as fixed 15-point lines. The constructor fetches the remaining
 * scenes once and layout() walks that kept list, so scenes added to or dropped from the remaining
 * ones later do not show in an existing report. lineForScene() gives each line its text and
 * pageBudget() the room a fresh page has for lines. Without a character the title stays unset and
 * the list empty, and the layout comes to one page with header and footer only.
 */
#include "reports/ReportCharacterOwedScenes.h"

#include "platform/data/Production.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptRevision.h"

ReportCharacterOwedScenes::ReportCharacterOwedScenes(std::shared_ptr<Production> production,
                                                     std::shared_ptr<Character> character,
                                                     const PrintInfo &printInfo)
    : ReportHeaderFooterPieces(std::move(production), printInfo), character_(std::move(character)),
      font_(systemFont(8))
{
    if (!character_)
        return;
    reportTitle_ = QStringLiteral("%1. %2 - Owed Scenes")
                       .arg(character_->characterNumber(), character_->characterName());
    if (const auto &p = this->production()) {
        RecordList<Scene> scenes;
        p->retainRemainingScenesForCharacter(scenes, character_->characterUUID());
        // The report keeps its own references; the list is given back at once.
        items_ = scenes;
        p->releaseScenesAlsoDeleting(scenes, false);
    }
}

qreal ReportCharacterOwedScenes::pageBudget() const
{
    // With a height of 792, margins of 36 each, a header of 52 and a footer rise of 10, this gives
    // 613, room for 40 lines with 13 points left over.
    return paperSize().height() - printInfo().topMargin() - printInfo().bottomMargin() - totalHeaderHeight() -
           45 - footerRise();
}

QString ReportCharacterOwedScenes::lineForScene(const Scene &scene)
{
    // A production is required here. layout() meets that, since items_ is only filled from one.
    const auto &p = production();
    if (p->productionType() == 1)
        return QStringLiteral("%1 - %2").arg(scene.sceneNumber(), scene.sceneHeading());
    // The episode of the scene's script revision wins over the scene's own, which counts only when
    // no revision is found. An episode that is not found leaves its part empty, so the line then
    // starts with " - ".
    const auto revision = p->getScriptRevisionForUUID(scene.scriptRevisionUUID());
    const auto episode = p->getEpisodeForUUID(revision ? revision->episodeUUID() : scene.episodeUUID());
    return QStringLiteral("%1 - %2 - %3")
        .arg(episode ? episode->episodeNumber() : QString(), scene.sceneNumber(), scene.sceneHeading());
}

void ReportCharacterOwedScenes::layout(ReportLayoutPass &pass)
{
    const qreal L = printInfo().leftMargin();
    const qreal W = qreal(printableWidth());
    const int TH = totalHeaderHeight();
    const qreal B = pageBudget();
    const auto pageFrame = [&] {
        addHeaderForPage(pass, pass.page());
        addFooterForPage(pass, pass.page());
    };
    pageFrame();
    qreal y = headerTop(0) + TH;
    qreal r = B;
    for (const auto &scene : std::as_const(items_)) {
        // Tested before a line is drawn, not after, so a list that exactly fills a page opens no
        // empty one behind it.
        if (r < 15) {
            pass.newPage();
            pageFrame();
            // Asked again after newPage(), since the header's top is given per page number.
            y = headerTop(pass.page()) + TH;
            r = B;
        }
        drawText(pass, QRectF(L, y, W, 15), lineForScene(*scene), font_, Qt::AlignLeft | Qt::AlignTop);
        y += 15;
        r -= 15;
    }
}
