#include "reports/ReportPageFrame.h"

#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Participant.h"

#include <QImage>
#include <QPainter>

ReportPageFrame::ReportPageFrame(std::shared_ptr<Production> production, const PrintInfo &printInfo)
    : PagedReportView(printInfo), production_(std::move(production))
{
}

QRectF ReportPageFrame::rectForReportTitle(int page) const
{
    const qreal L = printInfo().leftMargin();
    return {L, page * paperSize().height() + printInfo().topMargin(), paperSize().width() - 2 * L, 20};
}

QRectF ReportPageFrame::rectForDate(int page) const
{
    return {printInfo().leftMargin(), page * paperSize().height() + printInfo().topMargin(), 100, 20};
}

QRectF ReportPageFrame::rectForScreenPlayTitle(int page) const
{
    return rectForReportTitle(page).translated(0, 20);
}

QRectF ReportPageFrame::rectForReportPageNumber(int page) const
{
    const qreal W = paperSize().width();
    const qreal H = paperSize().height();
    const qreal L = printInfo().leftMargin();
    return {L, (page + 1) * H - printInfo().bottomMargin() - 30, W - 2 * L, 40};
}

QString ReportPageFrame::footerUserLine() const
{
    const auto user = production_ ? production_->currentUser() : nullptr;
    if (!user)
        return {};
    QString line = user->titleInFirstUnitFound() + QStringLiteral(" * ") + user->fullName();
    if (!user->phone().isEmpty())
        line += QStringLiteral(" * ") + user->phone();
    if (!user->emailAddress().isEmpty())
        line += QStringLiteral(" * ") + user->emailAddress();
    return line;
}

QString ReportPageFrame::badgeImageName()
{
    const QString status = UserDefaults::standard().stringForKey(QNBKorvaneUserStatus);
    if (status == QStringLiteral("TRAINED"))
        return QStringLiteral("Korvane_Trained.jpg");
    if (status == QStringLiteral("CERTIFIED"))
        return QStringLiteral("Korvane_Certified.jpg");
    return QStringLiteral("Korvane_logo1.jpeg");
}

void ReportPageFrame::addReportPageNumber(ReportLayoutPass &pass, const QRectF &rect, int page)
{
    const qreal L = printInfo().leftMargin();
    drawText(pass, QRectF(L, rect.y(), qreal(printableWidth()), 15), footerUserLine(), systemFont(10),
             Qt::AlignHCenter | Qt::AlignTop);
    const QRectF badge(L, rect.y(), 45, 35);
    if (QPainter *painter = pass.painter(); painter && pass.needsDrawing(badge)) {
        // Badges are resources; a build without them prints the footer without one.
        const QImage image(QStringLiteral(":/images/") + badgeImageName());
        if (!image.isNull())
            painter->drawImage(badge, image);
    }
    const int pages = pass.isCounting() ? pass.pageCount() : lastPageCount();
    drawText(pass, QRectF(rect.x(), rect.y() + 12, rect.width(), rect.height()),
             QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages), helvetica(10),
             Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
}

QFont ReportPageFrame::helvetica(int size, bool bold)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

QFont ReportPageFrame::systemFont(int size)
{
    // The reports' system font is one fixed family, so pages lay out the same on every machine.
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(size);
    return font;
}

void ReportPageFrame::drawText(ReportLayoutPass &pass, const QRectF &rect, const QString &text,
                               const QFont &font, int alignment)
{
    QPainter *painter = pass.painter();
    if (!painter || text.isEmpty() || !pass.needsDrawing(rect))
        return;
    painter->save();
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->drawText(rect, alignment, text);
    painter->restore();
}
