#pragma once

// The representative photos of a take, or of the circled takes of scenes. Representative photos are
// TakePhoto records: a still's file name in its take folder and a reduced JPEG copy of it. In take mode the
// window also lists the other stills of the take's folder, from which the user makes representative photos
// or deletes files. Every change of a take's representative photos posts "RepPhotosChanged" with a
// RecordList<Take> holding that take.
//
// The four modes, fixed at creation:
// - take: the take's own photos;
// - comparison: the photos of every take with a complete clip in a scene of the take's shot;
// - scene: the photos of the circled takes of one scene;
// - scenes: the photos of the circled takes of each scene of a list (each take once).

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "takes/PhotoGrab.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

class ProductionDocument;
class Production;
class QLabel;
class QPushButton;
class QTableView;
class RepPhotosListModel;
class Scene;
class Shot;
class Take;
class TakePhoto;

inline const QString RepPhotosChanged = QStringLiteral("RepPhotosChanged");

class RepPhotosWindowController : public WindowController {
    Q_OBJECT
public:
    enum class Mode { Take, Comparison, Scene, Scenes };

    // initWithWindowNibName:documentDelegate:production:forTakeUUID:
    static RepPhotosWindowController *forTakeUUID(const QString &windowNibName,
                                                  ProductionDocument *documentDelegate,
                                                  std::shared_ptr<Production> production,
                                                  const QString &takeUUID);
    // initWithWindowNibName:documentDelegate:production:otherShotsForScenesInTakeUUID:
    static RepPhotosWindowController *otherShotsForScenesInTakeUUID(const QString &windowNibName,
                                                                    ProductionDocument *documentDelegate,
                                                                    std::shared_ptr<Production> production,
                                                                    const QString &takeUUID);
    // initWithWindowNibName:documentDelegate:production:forSceneUUID:
    static RepPhotosWindowController *forSceneUUID(const QString &windowNibName,
                                                   ProductionDocument *documentDelegate,
                                                   std::shared_ptr<Production> production,
                                                   const QString &sceneUUID);
    // initWithWindowNibName:documentDelegate:production:forScenes:
    static RepPhotosWindowController *forScenes(const QString &windowNibName,
                                                ProductionDocument *documentDelegate,
                                                std::shared_ptr<Production> production,
                                                const RecordList<Scene> &scenes);
    ~RepPhotosWindowController() override;
    QString guardName() const override { return QStringLiteral("Rep Photos Window"); }

    Mode mode() const { return mode_; }
    std::shared_ptr<Production> production() const { return production_; }
    ProductionDocument *documentDelegate() const;
    std::shared_ptr<Take> take() const { return take_; }
    std::shared_ptr<Shot> shot() const { return shot_; }
    std::shared_ptr<Scene> scene() const { return scene_; }
    const RecordList<TakePhoto> &repPhotos() const { return repPhotos_; }
    const QList<PhotoGrab> &allPhotos() const { return allPhotos_; }
    // The picture shown at full size (null when none).
    QImage previewImage() const { return preview_; }

    // The take folder of a take (of its own shot), empty when the take, its shot or the master data folder
    // is not known.
    QString takeFolderForTake(const std::shared_ptr<Take> &take) const;
    // The folder every take folder is under (tests and the application set it; by default the
    // application's master data folder).
    void setMasterDataFolder(const QString &folder) { masterDataFolder_ = folder; }

    // An image reduced to `width` when it is that wide or wider (height in proportion), else as it is.
    static QImage reducedToWidth(const QImage &image, int width);
    // A representative photo of the take: a record of the file's name with the picture of the file (its
    // full-size twin when it names a thumbnail) reduced to the stored width, as JPEG. Inserted at once; the
    // caller holds the returned record.
    static std::shared_ptr<TakePhoto> insertRepPhoto(Production &production, const QString &takeUUID,
                                                     const QString &file);

    // ---- actions ----
    // showAllPhotos: the toggle of the other-photos list ("Additional Photos" shows, "Hide Other Photos"
    // hides).
    void showAllPhotos(QObject *sender = nullptr);
    // repPhoto: the selected other photo becomes a representative photo of the window's take.
    void repPhoto(QObject *sender = nullptr);
    // removeRepPhoto: asks, then deletes the selected record (the file stays).
    void removeRepPhoto(QObject *sender = nullptr);
    // discardPhoto: asks, then deletes the selected other photo's file.
    void discardPhoto(QObject *sender = nullptr);
    // compare: a comparison window for this window's take.
    void compare(QObject *sender = nullptr);
    void done(QObject *sender = nullptr);

    // windowTitleForDocumentDisplayName: (the display name is not used)
    QString windowTitleForDocumentDisplayName(const QString &displayName = {}) const;
    // tableViewSelectionDidChange:
    void tableViewSelectionDidChange(QTableView *tableView);
    // numberOfRowsInTableView:
    int numberOfRowsInTableView(QTableView *tableView) const;

    // ---- outlets ----
    QWidget *vTopPhotos = nullptr;
    QLabel *lblTitle = nullptr;
    QTableView *lstRepPhotos = nullptr;
    QTableView *lstOtherPhotos = nullptr;
    QLabel *imgImage = nullptr;
    QPushButton *cmdAdditional = nullptr;
    QPushButton *cmdRemove = nullptr;
    QPushButton *cmdCompare = nullptr;
    QPushButton *cmdRep = nullptr;
    QPushButton *cmdDiscard = nullptr;
    QPushButton *cmdDone = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowWillClose() override;

private:
    // initWithWindowNibName:documentDelegate:production:
    RepPhotosWindowController(const QString &windowNibName, ProductionDocument *documentDelegate,
                              std::shared_ptr<Production> production, Mode mode);
    // A window of the mode, filled by `fill` inside the guard of `operation`.
    static RepPhotosWindowController *make(const QString &windowNibName, ProductionDocument *documentDelegate,
                                           std::shared_ptr<Production> production, Mode mode,
                                           const char *operation,
                                           const std::function<void(RepPhotosWindowController &)> &fill);
    void setupTake(const QString &takeUUID);
    void setupComparison();
    void openOnFirstPhotoOrFolder();
    void setupScenes(const RecordList<Scene> &scenes);
    // Appends the photos of every take with a complete clip in the scenes, in face-sheet order (each take
    // once, over every call), keeping only circled clips when asked.
    void appendPhotosOfClipsOfScenes(const RecordList<Scene> &scenes, bool circledOnly);
    void appendPhotosOfTake(const std::shared_ptr<Take> &take);
    void reloadLists();
    void selectRepRow(int row);
    void selectOtherRow(int row);
    void setPreview(const QImage &image);
    bool otherListShown() const;
    // Asks the remove or discard question: true on YES.
    bool confirm(const QString &titleKey, const QString &messageKey) const;

    Mode mode_;
    std::shared_ptr<Production> production_;
    QPointer<ProductionDocument> documentDelegate_;
    std::shared_ptr<Take> take_;
    std::shared_ptr<Shot> shot_;
    std::shared_ptr<Scene> scene_;
    RecordList<Scene> scenesInShot_;
    RecordList<TakePhoto> repPhotos_;
    QList<PhotoGrab> allPhotos_;
    QList<QString> takesMet_;
    QString masterDataFolder_;
    QImage preview_;
    RepPhotosListModel *repModel_ = nullptr;
    RepPhotosListModel *otherModel_ = nullptr;
    bool closed_ = false;
};
