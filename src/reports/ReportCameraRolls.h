#pragma once

#include "platform/data/Record.h"
#include "reports/ReportPageFrame.h"

#include <memory>

class CameraRoll;

// The camera roll list: for each roll a block with its number, film stock and processing notes, then one
// row per take recorded on it ("slate: take"), circled takes ringed and held takes boxed. Each roll begins
// on a page of its own; a roll's rows go on over as many pages as they need.
class ReportCameraRolls : public ReportPageFrame {
public:
    // initWithProduction:printInfo:selectedCameraRoll:
    // Every roll of the production when `selectedCameraRoll` is null.
    ReportCameraRolls(std::shared_ptr<Production> production, const PrintInfo &printInfo,
                      std::shared_ptr<CameraRoll> selectedCameraRoll = nullptr);
    ~ReportCameraRolls() override;

    const RecordList<CameraRoll> &cameraRolls() const { return cameraRolls_; }

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    // addCameraRoll:at: draws the roll's block with its top at y; returns the block's height.
    qreal addCameraRoll(ReportLayoutPass &pass, const CameraRoll &roll, qreal y);
    qreal pageTop(int page) const;
    qreal freshRoom() const;
    void breakPage(ReportLayoutPass &pass, qreal &y, qreal &room);

    RecordList<CameraRoll> cameraRolls_;
    bool ownsRolls_ = false;
};
