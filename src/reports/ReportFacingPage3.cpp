/*
 * Prints takes as rows of a built-in layout, either opposite one script page or for a whole shoot
 * day. Each constructor reads the settings, picks a layout, fills the scene and clip lists and
 * then groups the clips into slates that hold indexes into the clip list. The layout walk goes
 * through those slates for counting and for drawing alike, carrying its position in one
 * checkpointed struct. Order matters: the slates no longer fit if the clip list changes after they
 * are gathered, and the page total drawn in the header comes from an earlier counting pass.
 */
#include "reports/ReportFacingPage3.h"

#include "platform/data/Production.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPage.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "reports/ReportEditorLog3.h"
#include "reports/ReportFacingPage.h"
#include "reports/ReportPageFrame.h"

#include <algorithm>

namespace {
// A photo row: the caption and the image's box under it.
constexpr qreal PhotoRowHeight = 106;

// The value is read as a number, so "1", " 1 " and "01" switch the flag on; an empty value or a
// word such as "true" converts to 0 and leaves it off.
bool flagIsOn(Production &production, const QString &key)
{
    return production.settingValueForKey(key).trimmed().toLongLong() == 1;
}

QString titled(const char *title, qint64 version)
{
    const QString text = QString::fromLatin1(title);
    // Version 0 is the first issue and keeps the plain title; from 1 up the title gets the suffix.
    return version >= 1 ? text + QStringLiteral(" (REVISED)") : text;
}
} // namespace

ReportFacingPage3::ReportFacingPage3(std::shared_ptr<Production> production,
                                     std::shared_ptr<StripBoardDay> shootDay,
                                     std::shared_ptr<ScriptPage> scriptPage, const QString &sceneUUID,
                                     QStringList *shotsIncluded,
                                     std::shared_ptr<MasterReportSetting> reportSettings, qint64 version,
                                     const QString &episodeUUID, bool facingPagesOnly,
                                     const DayFacingClips *dayClips, const QString &layoutReportUUID)
    : ClipLayoutLog(std::move(production), std::move(reportSettings), false, QString()),
      scriptPage_(std::move(scriptPage))
{
    // Inside the constructor the plain name means the parameter, which has been moved from and may
    // be empty, so the production is fetched through the accessor.
    Production &p = *this->production();
    todaysShotsOnly_ = flagIsOn(p, KORVANEDailyShotsOnlyOnFacingPagesFlag);
    oneSlatePerPage_ = flagIsOn(p, KORVANEOneSlatePerPageOnFacingPagesFlag);
    keepSlatesTogether_ = flagIsOn(p, KORVANEKeepSlatesTogetherFlag);
    photosPrinted_ =
        p.settingValueForKey(KORVANEIncludeRepresentativePhotosInFacingPages) == QStringLiteral("1");
    setReportTitle(titled("SCRIPT FACING PAGE", version));
    // The layout of the facing pages of a day, or of one scene; without either, the built-in one.
    useReport(!layoutReportUUID.isEmpty() ? layoutReportUUID
              : shootDay                  ? reportUUIDForShootDay(facingPagesOnly)
              : !sceneUUID.isEmpty()      ? sceneReportUUID()
                                          : QString());
    // In a production of one episode the page's own episode, as the lined script names it.
    QString episode = episodeUUID;
    // An episode given by the caller wins. Otherwise the page's episode is looked up through its
    // latest revision, and the page's own value serves when there is no revision.
    if (episode.isEmpty() && scriptPage_) {
        const auto revision = p.latestScriptRevisionForEpisodeUUID(scriptPage_->episodeUUID());
        episode = revision ? revision->episodeUUID() : scriptPage_->episodeUUID();
    }
    ReportFacingPage::LeftOut leftOut;
    // Fills the scene and clip lists that the following steps read, so it has to run before the
    // slates are gathered.
    ReportFacingPage::chooseFacingPageItems(p, shootDay, scriptPage_, sceneUUID, episode, todaysShotsOnly_,
                                            shotsIncluded, scenesOnThisPage_, completeClips_, dayClips,
                                            &leftOut);
    anyFacingPageItems_ = !completeClips_.isEmpty();
    leftOutNote_ = leftOut.note();
    listReady();
    // Slates keep indexes into the clip list, so from here on the list must not be reordered or
    // shortened. The pages are counted only once the slates stand.
    gatherSlates();
    pageCount();
}

ReportFacingPage3::ReportFacingPage3(std::shared_ptr<Production> production,
                                     std::shared_ptr<StripBoardDay> shootDay, qint64 version,
                                     qint64 sortOrder, std::shared_ptr<MasterReportSetting> reportSettings)
    : ClipLayoutLog(std::move(production), std::move(reportSettings), false, QString())
{
    Production &p = *this->production();
    detailedEditorLog_ = true;
    photosPrinted_ =
        p.settingValueForKey(KORVANEIncludeRepresentativePhotosInFacingPages) == QStringLiteral("1");
    // The detailed editor's log has a record of its own nowhere: it prints with the day's editor's log
    // layout (the built-in one when that names none) under its own title.
    setReportTitle(titled("DETAILED EDITOR'S LOG", version));
    useReport(ReportEditorLog3::reportUUIDForDaySortOrder(1));
    p.retainScenesCurrent(scenesOnThisPage_);
    gatherDayClips(std::move(shootDay), sortOrder);
    gatherSlates();
    pageCount();
}

ReportFacingPage3::~ReportFacingPage3()
{
    // A destructor is noexcept by default: an exception leaving it would end the program, so a
    // failing release is swallowed here.
    try {
        if (production())
            production()->releaseScenesAlsoDeleting(scenesOnThisPage_, false);
    } catch (const std::exception &) {
        // a release writes nothing; the file may be closing already
    }
}

QString ReportFacingPage3::reportUUIDForShootDay(bool facingPagesOnly)
{
    return facingPagesOnly ? QStringLiteral("KORVANE0-0000-0128-94c3-4d5f896b19e9")
                           : QStringLiteral("KORVANE0-0000-0127-94c3-4d5f896b19e9");
}

// Groups by shot UUID through a hash that maps each shot to its position in the slate list. Clips
// of shots A, B, A become slate A with takes 0 and 2 and slate B with take 1. Clips without a shot
// share the empty key and so form one slate together.
void ReportFacingPage3::gatherSlates()
{
    // The slates in the order of their first takes; each prints once, under the first of the page's scenes
    // its shot covers. A take whose shot covers none of them (a wild track of the day) is printed after
    // the scenes rather than left out.
    QHash<QString, int> slateOf;
    for (int i = 0; i < completeClips_.size(); ++i) {
        const CompleteClip &clip = *completeClips_.at(i);
        const QString shot = clip.shot ? clip.shot->shotUUID() : QString();
        auto found = slateOf.constFind(shot);
        if (found == slateOf.constEnd()) {
            found = slateOf.insert(shot, int(slates_.size()));
            Slate slate;
            slate.shotUUID = shot;
            slates_.append(slate);
        }
        // Runs for a new slate too, so no slate is ever without a take; the calls to takes.front()
        // below and in the layout rely on that.
        slates_[found.value()].takes.append(i);
    }
    QHash<QString, int> sceneIndex;
    for (int s = 0; s < scenesOnThisPage_.size(); ++s)
        sceneIndex.insert(scenesOnThisPage_.at(s)->sceneUUID(), s);
    // One past the last scene index: it loses every comparison with a real scene, sorts after
    // them, and gives an empty scene number in the header.
    const int none = int(scenesOnThisPage_.size());
    for (Slate &slate : slates_) {
        slate.scene = none;
        // The first take speaks for the slate, since its takes share a shot. With page scenes at
        // indexes 0, 1 and 2, a shot linked to the scenes at 2 and 1 prints under 1.
        for (const auto &link : std::as_const(completeClips_.at(slate.takes.front())->shotScenes))
            slate.scene = std::min(slate.scene, sceneIndex.value(link->sceneUUID(), none));
        if (photosPrinted_ && !slate.shotUUID.isEmpty())
            slate.photos = ReportFacingPage::photoCountOfShot(*production(), slate.shotUUID);
    }
    // The sort must be stable: slates of the same scene keep the order of their first takes.
    std::stable_sort(slates_.begin(), slates_.end(),
                     [](const Slate &a, const Slate &b) { return a.scene < b.scene; });
}

void ReportFacingPage3::addHeaderForPage(ReportLayoutPass &pass, int page, const QString &sceneNumber)
{
    BaseReport::addHeaderForPage(pass, page);
    if (detailedEditorLog_) {
        drawShootDayBox(pass, page);
        return;
    }
    // Pages lie one below the other in a single coordinate space, so page 2, counted from 0,
    // begins at twice the paper height.
    const QPointF box(paperSize().width() - leftMargin() - 90, paperSize().height() * page + topMargin());
    // While counting, the total is only the pages met so far; a drawing pass prints the total of
    // the last count.
    ReportFacingPage::addPageForScriptPage(pass, box, scriptPage_ ? scriptPage_->pageNumber() : QString(),
                                           page, pass.isCounting() ? pass.pageCount() : lastPageCount(),
                                           sceneNumber);
}

// Positions advance the same way whether or not a painter is present, as the drawing helpers
// return nothing that moves the walk. Anything that changes y must take the same amount from the
// budget.
void ReportFacingPage3::layout(ReportLayoutPass &pass)
{
    const qreal H = paperSize().height();
    const qreal L = leftMargin();
    const qreal P = printableWidthF();
    const qreal bodyTop = topMargin() + totalHeaderHeight();
    const qreal E = H - topMargin() - bottomMargin() - totalHeaderHeight() - 15 - 5 - footerRise();
    const bool counting = pass.isCounting();
    // Only a counting pass rebuilds these lists, so drawing a single page leaves the recorded row
    // positions and scene numbers as they were.
    if (counting) {
        rowRects_ = QList<QRectF>(completeClips_.size());
        pageSceneNumbers_.clear();
    }
    const auto sceneNumberOf = [&](int scene) {
        return scene < scenesOnThisPage_.size() ? scenesOnThisPage_.at(scene)->sceneNumber() : QString();
    };

    // The walk's state from one slate to the next (checkpointed, so a page drawn alone starts where it
    // opened).
    struct Walk {
        int slate = 0;
        qreal y = 0;
        qreal budget = 0;
        bool pageHasContent = false;
        QString sceneNumber;
    } walk;
    walk.y = bodyTop;
    walk.budget = E;
    walk.sceneNumber = slates_.isEmpty() ? QString() : sceneNumberOf(slates_.front().scene);
    const auto furnish = [&] {
        addHeaderForPage(pass, pass.page(), walk.sceneNumber);
        addFooterForPage(pass, pass.page());
        if (counting)
            pageSceneNumbers_.append(walk.sceneNumber);
    };
    // The new page must exist before y is computed from its number, and the scene number must be
    // set before this is called, because the header prints it.
    const auto openPage = [&] {
        pass.newPage();
        walk.y = H * pass.page() + bodyTop;
        walk.budget = E;
        walk.pageHasContent = false;
        furnish();
    };
    // The pass already stands on its first page, which needs its header and footer but no page
    // break.
    furnish();

    while (walk.slate < slates_.size()) {
        // Whatever one slate passes on to the next belongs in the struct; a separate local would
        // hold a wrong value when drawing resumes from a checkpoint.
        pass.checkpoint(walk);
        const Slate &slate = slates_.at(walk.slate);
        // The facing page's header names one scene: each scene after the first starts a page of its own.
        if (walk.slate > 0 && slate.scene != slates_.at(walk.slate - 1).scene && !detailedEditorLog_) {
            walk.sceneNumber = sceneNumberOf(slate.scene);
            if (walk.pageHasContent)
                openPage();
        }
        // Rounds up to rows of four: 4 photos need one row, 5 need two, none needs none.
        const int photoRows = (slate.photos + 3) / 4;
        // The content test keeps a slate at the top of a page from leaving a blank page behind it.
        if (walk.pageHasContent) {
            if (oneSlatePerPage_) {
                openPage();
            } else if (keepSlatesTogether_ && photosPrinted_) {
                qreal measure = PhotoRowHeight * photoRows;
                // Photos and takes are measured together. A slate taller than a full page still
                // moves to a fresh one and then flows on from there.
                for (int take : slate.takes)
                    measure += filledRow(take).height();
                if (measure > walk.budget)
                    openPage();
            }
        }
        if (photoRows > 0) {
            const qreal h0 = filledRow(slate.takes.front()).height();
            // Photos stay with their first take, with one photo row's height to spare. A first row
            // of 30 with 5 photos asks for 30 + 212 + 106 = 348 points; with 340 left the slate
            // moves on.
            if (h0 + PhotoRowHeight * photoRows + PhotoRowHeight > walk.budget && walk.pageHasContent)
                openPage();
            const CompleteClip &first = *completeClips_.at(slate.takes.front());
            const QString slates = first.shot ? first.shot->slates() : QString();
            for (int row = 0; row < photoRows; ++row) {
                if (PhotoRowHeight > walk.budget && walk.pageHasContent)
                    openPage();
                // With 6 photos the first row draws 4 from index 0 and the second draws 2 from
                // index 4.
                ReportFacingPage::drawPhotoRow(pass, *production(), slate.shotUUID, slates, row * 4,
                                               std::min(4, slate.photos - row * 4), L, walk.y);
                walk.y += PhotoRowHeight;
                walk.budget -= PhotoRowHeight;
                walk.pageHasContent = true;
            }
        }
        for (int take : slate.takes) {
            const ReportLayoutRow &row = filledRow(take);
            bool firstPart = true;
            // The callback runs once for each part the row is split into, and openPage runs
            // between parts, so y and the budget have to be read afresh in each call.
            flowLayoutRow(row, walk.budget, walk.pageHasContent, openPage, [&](ReportLayoutRow &part) {
                // The recorded rectangle starts at the first part but has the height of the whole
                // row, even when the row continues on later pages.
                if (counting && firstPart)
                    rowRects_[take] = QRectF(L, walk.y, P, row.height());
                firstPart = false;
                drawCompleteClip(pass, part, QRectF(L, walk.y, P, part.height()));
                walk.y += part.height();
                walk.budget -= part.height();
                walk.pageHasContent = true;
            });
        }
        ++walk.slate;
    }
    // Under the last rows: the takes of the page's scenes left out, and why; on a page of its own when the
    // last has no room for it.
    if (!leftOutNote_.isEmpty() && !slates_.isEmpty()) {
        const QFont font = ReportPageFrame::helvetica(9);
        const qreal height = ReportPageFrame::heightOfText(leftOutNote_, font, P);
        // The 6 points are the gap above the note; they count towards the room it needs and
        // towards its position.
        if (height + 6 > walk.budget && walk.pageHasContent)
            openPage();
        ReportPageFrame::drawWrappedText(pass, QRectF(L, walk.y + 6, P, height), leftOutNote_, font,
                                         Qt::AlignLeft);
    }
}
