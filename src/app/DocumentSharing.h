#pragma once

// The data sharing of a production file: the invitations accepted and the sharing participants told to the
// service, the file uploaded for them, the file reset for a new publication, the check for updates to
// download and the participants' contact details. The document owns it and hands it out as `sharing()`.

#include <QObject>
#include <QPointer>
#include <QString>

class Document;
class QWidget;

class DocumentSharing : public QObject {
public:
    explicit DocumentSharing(Document &document);
    ~DocumentSharing() override;

    // The file creator collects the invitations accepted since the last check (DocumentSharing.cpp): marks
    // the participants accepted and, for a published production, publishes so a new whole copy goes up.
    // A widget as sender names the window that asked, over which what becomes of that copy is said.
    void checkForAcceptedInvitations(QObject *sender);
    // The crew's contact details brought up to date from their accounts, for those changed since the last
    // run.
    void updateContactInfo(QObject *sender);
    // The production forgets its publication and its change log, so the next publish is a first one.
    void resetForPublication(QObject *sender);
    // Tells the service which accepted participants now have a whole copy to download and marks them as
    // sharing data; reopens the file afterwards when the download before it asked for that.
    void updateServerWithAcceptedDataSharingParticipants(const QString &userUUID);
    // After the download of a publish that follows new acceptances: a new whole copy of the file. When it
    // does not go up the user is told, and the next publish tries again.
    void uploadFileToCloudServer();
    // Whether participants who accepted are still owed a whole copy of the published file (they are marked
    // accepted until one has gone up and they were reported): the creator's next publish then uploads one.
    bool copyOwedToAcceptedParticipants() const;
    // A second after the window is set up: publishes at once when changes wait and the setting says so.
    void shouldUpdatesBeDownloaded();

    // The window the sharing's sheet stands on and over which the copy's failure is said: the one that asked
    // for the check, while it is open, else the production's main window.
    QWidget *askingWindow() const;

private:
    // The progress sheet's step (made when the chain has none yet).
    void showPublishStep(const QString &title, const QString &text);

    Document &document_;
    QPointer<QWidget> askingWindow_;
};
