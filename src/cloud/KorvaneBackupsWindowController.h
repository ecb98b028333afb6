#pragma once

#include "cloud/ModalDialogWindowController.h"
#include "cloud/ProductionFolder.h"

#include <QList>

class QLabel;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The user's cloud backups, in the company service's order: a backup is deleted after asking, or downloaded
// to a file the user picks. It needs no open production and runs as an application-modal window.
class KorvaneBackupsWindowController : public ModalDialogWindowController {
    Q_OBJECT
public:
    explicit KorvaneBackupsWindowController(QObject *parent = nullptr);

    void loadKorvaneBackupFiles();
    void deleteBackup(QObject *sender); // delete:
    void download(QObject *sender);     // download:
    void done(QObject *sender);         // done:
    void tableViewSelectionDidChange();

    // The list reply's text (deciphered): its entries, in order.
    static QList<ProductionFolder> entriesFromReply(const QString &text);
    // The cell text of an entry in the column "Title" or "BackupDate".
    static QString cellText(const ProductionFolder &entry, const QString &column);

    const QList<ProductionFolder> &korvaneBackupFiles() const { return korvaneBackupFiles_; }

    QTableView *tvBackups = nullptr;
    QPushButton *cmdDownload = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdDone = nullptr;
    QLabel *lblDownloading = nullptr;
    QProgressBar *actDownloading = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;

private:
    void reloadTable();
    void showAlert(const QString &message);
    void setDownloading(bool downloading);
    // The name the download proposes in `folder`: never the backed-up file's own, nor one taken there.
    static QString proposedRestoreName(const ProductionFolder &entry, const QString &folder);
    // The downloaded backup takes the chosen file's place once it is checked (and, over another production,
    // once the user agrees); otherwise it is removed and the user told why. True when it is in place.
    [[nodiscard]] bool putRestoredBackupInPlace(const QString &incoming, const QString &destination,
                                                const QString &shownName);
    const ProductionFolder *selectedEntry() const;

    QList<ProductionFolder> korvaneBackupFiles_;
    QStandardItemModel *model_ = nullptr;
    bool downloading_ = false;
};
