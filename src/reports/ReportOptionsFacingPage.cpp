#include "reports/ReportOptionsFacingPage.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"

#include <QWidget>

ReportOptionsFacingPage::ReportOptionsFacingPage(QObject *parent)
    : MinimalContentViewController(QStringLiteral("reportOptionsFacingPage"), parent)
{
}

void ReportOptionsFacingPage::configureForProduction(const std::shared_ptr<Production> &production,
                                                     int report)
{
    report_ = report;
    setProduction(production);
    const QString format = report == 2 ? localized(QStringLiteral("%1 - Detailed Editor's Log Options"))
                                       : localized(QStringLiteral("%1 - Facing Page Options"));
    const QString title = format.arg(production ? production->title() : QString());
    setSubject(title);
    if (QWidget *window = view()->window())
        window->setWindowTitle(title);
}
