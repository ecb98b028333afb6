#pragma once

// A read-only browser of a production's take photo folders: two panes, one above the other, each with every
// take of every shot by slate and take (green where the take's folder holds photos), the photos of the take
// selected in it from the oldest to the newest, and the selected photo large. Folders are read again each
// time a take is selected; nothing is written.

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "platform/data/records/CompleteClip.h"
#include "takes/PhotoGrab.h"

#include <QList>
#include <QPointer>
#include <memory>

class PhotoNavigatorPhotosModel;
class PhotoNavigatorTakesModel;
class ProductionDocument;
class Production;
class QLabel;
class QTableView;

class PhotoNavigatorWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:documentDelegate:production:
    PhotoNavigatorWindowController(const QString &windowNibName, ProductionDocument *documentDelegate,
                                   std::shared_ptr<Production> production);
    ~PhotoNavigatorWindowController() override;

    // The smallest content the window keeps, and the margins of its panes.
    static constexpr int kMinimumContentWidth = 650;
    static constexpr int kMinimumFrameHeight = 400;

    // windowTitleForDocumentDisplayName: the production's title and "Photo Navigator".
    QString windowTitleForDocumentDisplayName(const QString &displayName = {}) const;
    void configureViews();
    void loadPhotosForSelectedTake();
    void loadBottomPhotosForSelectedTake();

    const RecordList<CompleteClip> &slatesTakes() const { return slatesTakes_; }
    const QList<PhotoGrab> &allPhotos() const { return allPhotos_; }
    const QList<PhotoGrab> &bottomAllPhotos() const { return bottomAllPhotos_; }
    // The take photo folder of a listed take ("" without a master data folder).
    QString takeFolderFor(const CompleteClip &entry) const;
    // The size photo rows are read at.
    static QSize photoCellSize();

    QWidget *vTopPhotos = nullptr;
    QTableView *lstSlatesTakes = nullptr;
    QTableView *lstAllPhotos = nullptr;
    QLabel *lblSlatesTakes = nullptr;
    QLabel *lblPhotoCount = nullptr;
    QLabel *imgPhoto = nullptr;
    QWidget *vBottomPhotos = nullptr;
    QTableView *lstBottomSlatesTakes = nullptr;
    QTableView *lstBottomAllPhotos = nullptr;
    QLabel *lblBottomSlatesTakes = nullptr;
    QLabel *lblBottomPhotoCount = nullptr;
    QLabel *imgBottomPhoto = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowWillClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Pane {
        QTableView *takes;
        QTableView *photos;
        QLabel *count;
        QLabel *image;
        QList<PhotoGrab> *list;
        PhotoNavigatorPhotosModel *model;
    };
    Pane topPane();
    Pane bottomPane();
    QWidget *makePane(QWidget *parent, const QString &suffix, QTableView *&takes, QTableView *&photos,
                      QLabel *&heading, QLabel *&count, QLabel *&image, PhotoNavigatorPhotosModel *&model);
    void loadPane(const Pane &pane);
    void showPhoto(const Pane &pane);
    void fillTakes();

    std::shared_ptr<Production> production_;
    QPointer<ProductionDocument> documentDelegate_;
    QString masterDataFolder_;
    RecordList<CompleteClip> slatesTakes_;
    QList<PhotoGrab> allPhotos_;
    QList<PhotoGrab> bottomAllPhotos_;
    PhotoNavigatorTakesModel *takesModel_ = nullptr;
    PhotoNavigatorPhotosModel *photosModel_ = nullptr;
    PhotoNavigatorPhotosModel *bottomPhotosModel_ = nullptr;
};
