#pragma once

#include "platform/data/Record.h"
#include "reports/ReportHeaderFooterPieces.h"

#include <memory>

class Character;
class Scene;

// The scenes one character still owes: one 15-point line per scene, "%@ - %@" (scene number, heading), in an
// episodic production "%@ - %@ - %@" with the episode number first, under the title "%@. %@ - Owed Scenes",
// on the element breakdown's header and footer. Counting and drawing use one budget (the paper height less
// the margins, the header and 45 points).
class ReportCharacterOwedScenes : public ReportHeaderFooterPieces {
public:
    // initWithProduction:character:printInfo:
    ReportCharacterOwedScenes(std::shared_ptr<Production> production, std::shared_ptr<Character> character,
                              const PrintInfo &printInfo);

    std::shared_ptr<Character> character() const { return character_; }
    const RecordList<Scene> &items() const { return items_; }
    qreal pageBudget() const;
    QString lineForScene(const Scene &scene);

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    std::shared_ptr<Character> character_;
    RecordList<Scene> items_;
    QFont font_;
};
