#pragma once

#include "platform/appkit/WindowController.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class ProgressWindowController;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

// My Projects: the projects the scheduling service holds for the signed-in user, sorted by title, and the
// download of one's current whole-file copy into a new local production file, which then opens.
class ScheduleSystemProjectsViewController : public ViewController {
    Q_OBJECT
public:
    struct Project {
        QString productionUUID;
        QString title;
    };

    explicit ScheduleSystemProjectsViewController(QObject *parent = nullptr);
    ~ScheduleSystemProjectsViewController() override;

    QString guardName() const override { return QStringLiteral("My Projects Window"); }

    // The dialog whose modal session Done ends.
    void setHostDialog(QDialog *dialog) { hostDialog_ = dialog; }
    // How a downloaded file is opened (as a double-click on it would: a production opens as a document).
    // Opens a downloaded production file and returns the window it opened in (null when it did not open).
    void setFileOpener(std::function<QWidget *(const QString &path)> opener) { opener_ = std::move(opener); }

    void viewDidAppear();
    void download(QObject *sender);
    void done(QObject *sender);
    void tableViewSelectionDidChange();

    // The list reply's entries, sorted by title; nothing for a refusal or "No Projects".
    static QList<Project> projectsFromReply(const QStringList &fields);
    const QList<Project> &projects() const { return projects_; }

    QTableView *tvProjects = nullptr;
    QLabel *lblStatus = nullptr;
    QPushButton *cmdDownload = nullptr;
    QPushButton *cmdDone = nullptr;

protected:
    QWidget *loadView() override;

private:
    void showAlert(const QString &title, const QString &message, QWidget *over = nullptr);
    // The downloaded copy takes the chosen file's place once it passes the check of a file that is opened;
    // otherwise it is removed, the user is told why and false comes back.
    // Whether the downloaded copy has the signed-in account among its users, so that it opens as theirs.
    bool copyKnowsSignedInUser(const QString &incoming, const QString &path) const;
    [[nodiscard]] bool putDownloadInPlace(const QString &incoming, const QString &path);
    void closeProgress();
    void progressStep(const QString &text);

    QList<Project> projects_;
    QStandardItemModel *model_ = nullptr;
    QPointer<QDialog> hostDialog_;
    QPointer<ProgressWindowController> progress_;
    std::function<QWidget *(const QString &)> opener_;
};
