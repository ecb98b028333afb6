#pragma once

#include "platform/appkit/ReportView.h"
#include "platform/data/Record.h"

#include <QStringList>
#include <memory>

class Production;
class ScriptPage;
class Shot;
class StripBoardDay;
class Take;

// The facing page opposite one script page: the slates of the scene's shots with their takes. A shot is
// placed once in a run: the pages of one run share the list of shots already placed, which each page reads
// and extends.
class ReportFacingPage : public PagedReportView {
public:
    // initWithProduction:shootDay:scriptPage:sceneUUID:shotsIncluded:version:printInfo:
    ReportFacingPage(std::shared_ptr<Production> production, std::shared_ptr<StripBoardDay> shootDay,
                     std::shared_ptr<ScriptPage> scriptPage, const QString &sceneUUID,
                     QStringList &shotsIncluded, qint64 version, const PrintInfo &printInfo);
    ~ReportFacingPage() override;

    // The page holds at least one take.
    bool anyFacingPageItems() const;

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    struct Item {
        std::shared_ptr<Shot> shot;
        RecordList<Take> takes;
    };
    std::shared_ptr<Production> production_;
    std::shared_ptr<ScriptPage> scriptPage_;
    QString sceneNumber_;
    QList<Item> items_;
};
