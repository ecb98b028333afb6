#pragma once

// Brings photo files taken during the shoot into the takes. Each chosen file is listed with a small picture,
// the take it was taken during (its date between the take's start and end), and the Rep and Discard boxes;
// the user corrects takes and boxes, and Save copies every kept file into its take photo folder, records the
// Rep files as representative photos and, when asked, deletes the sources of the files that were copied or
// discarded. A source is deleted only when its take folder holds a file of the same bytes; a different file
// of that name is never overwritten. What could not be done is named, and its rows stay for another try.

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "takes/PhotoGrab.h"

#include <QList>
#include <QPointer>
#include <QUrl>
#include <memory>

class Episode;
class GrabPhotosModel;
class ProductionDocument;
class Production;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class Take;

class GrabPhotosWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:documentDelegate:production:files:
    GrabPhotosWindowController(const QString &windowNibName, ProductionDocument *document,
                               std::shared_ptr<Production> production, const QList<QUrl> &files);
    ~GrabPhotosWindowController() override;

    QList<QUrl> files() const { return files_; }
    const QList<PhotoGrab> &photoFiles() const { return photoFiles_; }
    const RecordList<Take> &takes() const { return takes_; }
    // A take's label in the take boxes: "<slates> Take <number>" ("" when its shot is gone).
    QString labelForTake(const Take &take) const;

    // Lists the chosen files for the takes of the episode; every choice made so far goes.
    void refreshPhotosForEpisode(const std::shared_ptr<Episode> &episode);
    // The row's take becomes the chosen one, and so do the rows after it that had none or its old take, up to
    // the first row of another take.
    void chooseTakeForRow(int row, int takeIndex);
    void repChanged(int row, bool on);
    void discardChanged(int row, bool on);
    void save();

    QComboBox *cmbEpisode = nullptr;
    QLabel *lblEpisode = nullptr;
    QTableView *lstPhotos = nullptr;
    QLabel *imgPhoto = nullptr;
    QCheckBox *chkDeleteSourcePhotos = nullptr;
    QPushButton *cmdSave = nullptr;
    QLabel *lblStatus = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;

private:
    void releaseTakes();
    void showPreview();

    std::shared_ptr<Production> production_;
    QPointer<ProductionDocument> documentDelegate_;
    QList<QUrl> files_;
    RecordList<Episode> episodes_;
    RecordList<Take> takes_;
    QList<PhotoGrab> photoFiles_;
    GrabPhotosModel *model_ = nullptr;
};
