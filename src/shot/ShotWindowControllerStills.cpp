// The shot window's stills: capturing a still of the live video into the rolling take's folder, and opening
// the photo windows of a take or of the shot's scenes.

#include "shot/ShotWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "shot/TakeTableDelegate.h"
#include "takes/TakePhotoFolders.h"
#include "takes/TakeTableCellIdentifier.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/ProductionDocument.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

#include <stdexcept>

namespace {

// capturePhoto names its notice with this and searches for the same name before showing the next
// one, so both uses must stay the same.
const QString kNotSavedAlert = QStringLiteral("captureNotSavedAlert");

// The still's path, or the first free variant of it ("…09.jpg" taken: "…091.jpg", "…092.jpg" …), so a
// second still within the same second never replaces the first.
QString freeStillPath(const QString &path)
{
    // The plain name is kept whenever it is free; a number is added only after a clash.
    if (!QFileInfo::exists(path))
        return path;
    // Cuts exactly four characters, so the path must end in ".jpg"; a longer extension would leave
    // part of itself in the name.
    const QString base = path.left(path.size() - 4); // without ".jpg"
    // Counts up from 1 to the first gap: with "…091.jpg" deleted and "…092.jpg" still there, the
    // next still takes "…091.jpg" again.
    for (qint64 n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1%2.jpg").arg(base).arg(n);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// Gives -1 for a null table, for one with no model set yet (it has no selection model), and when
// no row is selected.
int selectedRowOf(QTableView *table)
{
    if (!table || !table->selectionModel())
        return -1;
    // selectedRows() reports only rows selected across all their columns, so a single selected
    // cell counts as no selection.
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// The photos window of the take of the table's selected row; nothing without a selection.
void showPhotosOfSelectedRow(ShotWindowController &window, QTableView *table,
                             const RecordList<CompleteClip> &list)
{
    // The row comes from the table but the record from the window's list, so the row is checked
    // against the list's size before at() is called. An entry without a take opens nothing.
    const int row = selectedRowOf(table);
    if (row < 0 || row >= list.size() || !list.at(row)->take)
        return;
    if (ProductionDocument *document = window.documentDelegate())
        document->showPhotosForTakeUUID(list.at(row)->take->takeUUID());
}

} // namespace

// Needs the delegates that attachTakeTables installs: on a table still carrying Qt's default
// delegate the cast gives null and its photo buttons stay unconnected, without any error. Call it
// once per window, since a second call would connect the capture button twice and one click would
// then take two stills.
void ShotWindowController::wireStillsButtons()
{
    connect(cmdCapturePhoto, &QPushButton::clicked, this, [this] { capturePhoto(cmdCapturePhoto); });
    for (QTableView *table : {lstTakesThisSlate, lstTakesThisWildTrack, lstOtherSlates, lstOtherWildTracks})
        if (auto *delegate = table ? qobject_cast<TakeTableDelegate *>(table->itemDelegate()) : nullptr)
            connect(delegate, &TakeTableDelegate::buttonClicked, this,
                    [this](const QString &identifier, const QString &column) {
                        // The delegate reports clicks with the column they fell in; those of other
                        // columns are ignored here.
                        if (column == QLatin1String("showPhotos"))
                            photosButtonClicked(identifier);
                    });
    // Adds a menu command to a table and skips a table the window lacks. The action belongs to the
    // table and is deleted with it.
    const auto addCommand = [this](QTableView *table, const QString &title,
                                   void (ShotWindowController::*fn)(QObject *)) {
        if (!table)
            return;
        auto *action = new QAction(localized(title), table);
        connect(action, &QAction::triggered, this, [this, fn, action] { (this->*fn)(action); });
        table->addAction(action);
        // With this policy Qt builds the context menu from the table's own actions, so addAction
        // above is enough to make the command appear.
        table->setContextMenuPolicy(Qt::ActionsContextMenu);
    };
    addCommand(lstTakesThisSlate, QStringLiteral("Take Photos…"), &ShotWindowController::showTakePhotos);
    addCommand(lstOtherSlates, QStringLiteral("Take Photos…"), &ShotWindowController::shotOtherSlatePhotos);
    addCommand(lstScenesInShot, QStringLiteral("Circle Take Photos…"), &ShotWindowController::showRepStills);
}

void ShotWindowController::capturePhoto(QObject *)
{
    // A notice beside the window, not a modal question: the take goes on rolling and the roll buttons
    // stay usable while it shows. One at a time; a newer one takes the older one's place.
    const auto notSaved = [this](const QString &message) {
        // Finds the earlier notice by its object name among the window's direct children, which is
        // why the new alert is given the window as its last argument and named below.
        if (auto *old = findChild<AlertWindowController *>(kNotSavedAlert, Qt::FindDirectChildrenOnly))
            old->close();
        auto *alert = new AlertWindowController(QStringLiteral("AlertWindowController"),
                                                AlertWindowController::messageOnly,
                                                localized(QStringLiteral("Capture Photo")), message,
                                                localized(QStringLiteral("OK")), {}, {}, 1, 1, false, this);
        alert->setObjectName(kNotSavedAlert);
        QDialog *dialog = alert->dialog();
        dialog->setModal(false);
        dialog->setWindowModality(Qt::NonModal);
        // Dismissing the dialog closes its controller as well. With the alert as context object,
        // the connection ends when the alert is destroyed.
        connect(dialog, &QDialog::finished, alert, [alert] { alert->close(); });
        alert->showWindow();
    };
    guarded(QStringLiteral("capturePhoto"), [&] {
        // Without live video, a shot and a current take the click does nothing and shows no
        // notice. takeRolling_ is not tested here.
        if (!videoIsLive_ || !currentShot_ || !currentTake_)
            return;
        // Read once, before any folder work, so the file name carries the time of the click and
        // not that of a slow disk.
        const QDateTime moment = now();
        AppServices *app = AppServices::application();
        // A missing application object gives an empty folder too, so the return below also covers
        // that case and app can be used without a check further down.
        const QString master = app ? app->masterDataFolder() : QString();
        if (master.isEmpty()) {
            notSaved(localized(QStringLiteral("The photo you just captured was NOT saved. There could be a "
                                              "problem with your connection to the video source.")));
            return;
        }
        const QString productionFolder = TakePhotoFolders::productionFolder(master, production_->title());
        QDir().mkdir(productionFolder); // fails harmlessly when it is there
        const QString takeFolder = TakePhotoFolders::takeFolder(productionFolder, currentShot_->slates(),
                                                                currentTake_->takeNumber());
        // mkpath also succeeds for a folder that already exists, so later stills of the same take
        // pass here. It makes missing parent folders as well, which is why the result of mkdir
        // above can be ignored.
        if (!QDir().mkpath(takeFolder) || !QFileInfo(takeFolder).isDir()) {
            notSaved(localized(QStringLiteral("The photo you just captured was NOT saved: the take's photo "
                                              "folder %1 could not be made."))
                         .arg(QDir::toNativeSeparators(takeFolder)));
            return;
        }
        const QString path = freeStillPath(TakePhotoFolders::stillFilePath(
            takeFolder, currentShot_->slates(), currentTake_->takeNumber(), moment));
        if (!app->capturePhotoToFile(path)) {
            notSaved(localized(QStringLiteral("The photo you just captured was NOT saved. There could be a "
                                              "problem with your connection to the video source.")));
            return;
        }
        // Reached only after a successful capture: the photo states are read again so that the
        // take tables can show the new still.
        if (takePhotoStates_)
            takePhotoStates_->refresh();
    });
}

// Handles a click on a photo button in one of the four take tables: finds the clicked clip's row
// in the current list, selects it and opens the photos of its take.
void ShotWindowController::photosButtonClicked(const QString &cellIdentifier)
{
    guarded(QStringLiteral("photosButtonClicked"), [&] {
        const TakeTableCellIdentifier cell = TakeTableCellIdentifier::resolve(cellIdentifier);
        // The order here and in tables below must match attachTakeTables, which numbers its models
        // from 1: table number 3 is lists[2], the other slates.
        const RecordList<CompleteClip> *lists[4] = {&takesThisSlate_, &takesThisWildTrack_, &otherSlates_,
                                                    &otherWildTracks_};
        QTableView *tables[4] = {lstTakesThisSlate, lstTakesThisWildTrack, lstOtherSlates,
                                 lstOtherWildTracks};
        const int n = cell.tableNumber;
        // A table number outside 1 to 4 gives row -1, and the test below then stops before lists[n
        // - 1] is read.
        const qsizetype row = n >= 1 && n <= 4 ? cell.rowIn(*lists[n - 1]) : -1;
        if (row < 0 || !lists[n - 1]->at(row)->take)
            throw std::runtime_error(QStringLiteral("No take row has the clip %1 (the list was filled again)")
                                         .arg(cell.completeClipUUID)
                                         .toStdString());
        // Copied before the row is selected, because selectRow can set off
        // tableViewSelectionDidChange and the work that follows from it.
        const QString takeUUID = lists[n - 1]->at(row)->take->takeUUID();
        if (tables[n - 1])
            tables[n - 1]->selectRow(int(row));
        if (ProductionDocument *document = documentDelegate())
            document->showPhotosForTakeUUID(takeUUID);
    });
}

void ShotWindowController::showTakePhotos(QObject *)
{
    showPhotosOfSelectedRow(*this, lstTakesThisSlate, takesThisSlate_);
}

void ShotWindowController::shotOtherSlatePhotos(QObject *)
{
    showPhotosOfSelectedRow(*this, lstOtherSlates, otherSlates_);
}

void ShotWindowController::showRepStills(QObject *)
{
    guarded(QStringLiteral("showRepStills"), [&] {
        RecordList<Scene> scenes;
        // A scene deleted since it was put on the shot is passed over.
        for (const auto &link : std::as_const(scenesInShot_))
            if (auto scene = production_->getSceneForUUID(link->sceneUUID()))
                scenes << scene;
        ProductionDocument *document = documentDelegate();
        // When none of the linked scenes can be found any more, no photo window is opened.
        if (document && !scenes.isEmpty())
            document->showRepPhotosForScenes(scenes);
    });
}
