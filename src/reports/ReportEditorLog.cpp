#include "reports/ReportEditorLog.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"
#include "platform/util/StringUtil.h"

#include <cmath>

namespace {
constexpr qreal kRowHeight = 15;
// Each column's share of the printable width.
constexpr qreal kColumnShares[] = {0.12, 0.07, 0.07, 0.1, 0.1, 0.12, 0.1, 0.32};

QString runningTime(double seconds)
{
    return stringWithMinSec(qint64(std::llround(seconds)));
}
} // namespace

const QStringList &ReportEditorLog::columnTitles()
{
    static const QStringList titles = {QStringLiteral("Slate"), QStringLiteral("Take"),
                                       QStringLiteral("Cam"),   QStringLiteral("Roll"),
                                       QStringLiteral("Sound"), QStringLiteral("Status"),
                                       QStringLiteral("Time"),  QStringLiteral("Comments")};
    return titles;
}

ReportEditorLog::ReportEditorLog(std::shared_ptr<Production> production, std::shared_ptr<Scene> scene,
                                 const PrintInfo &printInfo)
    : ReportPageFrame(std::move(production), printInfo), scene_(std::move(scene))
{
    if (!scene_)
        return;
    RecordList<CompleteClip> clips;
    this->production()->retainCompleteClipsForSceneUUIDsOfShotTypeExludingShotUUIDIncludeIncompleteClips(
        clips, {scene_->sceneUUID()}, QStringLiteral("SHOT"), QString(), true);
    this->production()->sortClipsForFaceSheet(clips);
    for (const auto &row : std::as_const(clips)) {
        const auto &clip = row->clip;
        lines_.append({row->shot ? row->shot->slates() : QString(),
                       row->take ? QString::number(row->take->takeNumber()) : QString(),
                       row->camera ? row->camera->cameraTypeTitle() : QString(),
                       row->cameraRoll ? row->cameraRoll->rollNumber() : QString(),
                       clip ? clip->soundRoll() : QString(), clip ? localized(clip->clipStatus()) : QString(),
                       clip && clip->recordedTime() > 0 ? runningTime(clip->recordedTime()) : QString(),
                       clip ? clip->selectComments() : QString()});
    }
    this->production()->releaseCompleteClipsAlsoDeleting(clips, false);
}

ReportEditorLog::~ReportEditorLog() = default;

qreal ReportEditorLog::columnX(int column) const
{
    qreal x = printInfo().leftMargin();
    for (int i = 0; i < column; ++i)
        x += kColumnShares[i] * qreal(printableWidth());
    return x;
}

void ReportEditorLog::addHeaderForPage(ReportLayoutPass &pass, int page)
{
    if (!pass.painter())
        return;
    const qreal L = printInfo().leftMargin();
    const qreal top = page * paperSize().height() + printInfo().topMargin();
    drawText(pass, QRectF(L, top, qreal(printableWidth()), 20),
             localized(QStringLiteral("Editor's Log for Scene %@"))
                 .replace(QStringLiteral("%@"), scene_ ? scene_->sceneNumber() : QString()),
             helvetica(15, true), Qt::AlignHCenter | Qt::AlignTop);
    drawText(pass, QRectF(L, top + 22, qreal(printableWidth()), 15), production()->title(), helvetica(12),
             Qt::AlignHCenter | Qt::AlignTop);
    for (int column = 0; column < columnTitles().size(); ++column)
        drawText(pass, QRectF(columnX(column), top + 45, kColumnShares[column] * qreal(printableWidth()), 12),
                 localized(columnTitles().at(column)), helvetica(10, true), Qt::AlignLeft | Qt::AlignTop);
}

void ReportEditorLog::layout(ReportLayoutPass &pass)
{
    struct Walk {
        qsizetype line = 0;
        qreal y = 0;
    };
    const auto firstY = [this](int page) {
        return page * paperSize().height() + printInfo().topMargin() + 62;
    };
    // Lines stop above the footer zone.
    const auto lastY = [this](int page) { return rectForReportPageNumber(page).top() - kRowHeight; };
    addHeaderForPage(pass, 0);
    Walk walk{0, firstY(0)};
    for (;;) {
        pass.checkpoint(walk);
        if (walk.line >= lines_.size())
            break;
        if (walk.y > lastY(pass.page())) {
            addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
            pass.newPage();
            addHeaderForPage(pass, pass.page());
            walk.y = firstY(pass.page());
        }
        const QStringList &cells = lines_.at(walk.line);
        for (int column = 0; column < cells.size(); ++column)
            drawText(pass,
                     QRectF(columnX(column), walk.y, kColumnShares[column] * qreal(printableWidth()) - 4,
                            kRowHeight),
                     cells.at(column), helvetica(10), Qt::AlignLeft | Qt::AlignTop);
        walk.y += kRowHeight;
        ++walk.line;
    }
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
}
