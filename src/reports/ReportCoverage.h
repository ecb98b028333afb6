#pragma once

#include "platform/data/Record.h"
#include "reports/ReportPageFrame.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

class Episode;
class Production;
class Scene;
class Take;
class TakePhoto;

// The coverage sheet of one scene: the photos of every take, in every shot of the scene, that has a keeper
// clip, shots in shot order and takes in take-number order, as thumbnails four to a row, each under the
// caption "slate - take". Every page has the title "COVERAGE SCENE %@", the date printed and the production
// title (with the episode number when the scene has an episode), and the frame's footer.
//
// A row is 106 high; a page holds as many rows as fit in the paper height less the margins, the header
// (52), the footer (40) and 5 points. A row that does not fit opens the next page, the row of the last
// photo too, so no photo runs into the footer. Counting and drawing walk the same rows, and images are read
// only for the rows of the page being drawn.
class ReportCoverage : public ReportPageFrame {
public:
    // The grid, in points.
    static constexpr int photosPerRow = 4;
    static constexpr qreal columnWidth = 135;
    static constexpr qreal rowHeight = 106;
    static constexpr qreal captionTop = 2;
    static constexpr qreal captionHeight = 14;
    static constexpr qreal photoTop = 14;
    static constexpr qreal maxPhotoWidth = 125;
    static constexpr qreal maxPhotoHeight = 90;
    static constexpr qreal workingImageHeight = 135;

    // initWithProduction:scene:printInfo:
    // Holds the photos of the scene's keeper takes until the report goes. A scene without any gives a
    // report of one page with its header and footer only.
    ReportCoverage(std::shared_ptr<Production> production, std::shared_ptr<Scene> scene,
                   const PrintInfo &printInfo);
    ~ReportCoverage() override;

    // The photos the report shows, in report order.
    const RecordList<TakePhoto> &takePhotos() const { return takePhotos_; }

    // Whether the scene has a photo of a take with a keeper clip: the test the scene's coverage commands
    // make before they print it.
    static bool sceneHasCoveragePhotos(Production &production, const Scene &scene);

    // "COVERAGE SCENE %@" with the scene number.
    QString reportTitle() const;
    // The production title, with " Ep " and the episode number when the scene has an episode.
    QString screenPlayTitle() const;

    // The top of the first row of page p, and the room a fresh page has for rows.
    qreal firstRowTop(int page) const;
    qreal pageRoom() const;

    // The size a photo of that shape is drawn at: as large as fits in 125 x 90 with its shape kept, stepped
    // by whole points.
    static QSizeF fittedPhotoSize(const QSizeF &imageSize);

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    // Calls `visit` for each take with a keeper clip of a shot of the scene, shots in shot order and takes
    // in take-number order, until it answers false. Every list it fetches is given back.
    static void forEachKeeperTake(Production &production, const QString &sceneUUID,
                                  const std::function<bool(const std::shared_ptr<Take> &)> &visit);

    void drawPhoto(ReportLayoutPass &pass, const TakePhoto &photo, int column, qreal rowTop);

    std::shared_ptr<Scene> scene_;
    RecordList<TakePhoto> takePhotos_;
};
