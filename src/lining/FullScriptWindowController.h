#pragma once

// The whole script of an episode, page by page in Courier: the stored script, or in preview form a finished
// parse shown before it is imported (nothing of it is stored), with Proceed and Cancel.

#include "platform/appkit/WindowController.h"
#include "platform/util/parsers/ParsedScript.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class Document;
class Production;
class QDialog;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class FullScriptWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:documentDelegate:production:forEpisodeUUID:
    // The stored script of the episode: its current scenes in running order, each scene's parts in page
    // order.
    FullScriptWindowController(const QString &windowNibName, Document *documentDelegate,
                               std::shared_ptr<Production> production, const QString &episodeUUID);
    // initWithWindowNibName:documentDelegate:production:withScenes:withScriptParts:withPDFElements:
    // A parse shown before it is imported: the parse's own scene and part numbers key what is shown, and the
    // indents of its paragraph formats take the place of the production's for the kinds it gives.
    FullScriptWindowController(const QString &windowNibName, Document *documentDelegate,
                               std::shared_ptr<Production> production, const QList<ParsedScene> &scenes,
                               const QList<ParsedScriptPart> &scriptParts,
                               const QList<ParsedElement> &elements);
    ~FullScriptWindowController() override;

    bool isPreview() const { return preview_; }
    QString episodeUUID() const { return episodeUUID_; }

    // Scrolls so that the scene's view comes to the top (x 20); an empty or unknown UUID changes nothing.
    // jumpToSceneUUID:
    void jumpToSceneUUID(const QString &sceneUUID);
    // The keys of the scenes shown, in order (scene UUIDs, or the parse's scene numbers in preview form).
    QStringList sceneKeys() const { return sceneKeys_; }
    // The scene numbers shown, in order.
    QStringList sceneNumbers() const { return sceneNumbers_; }
    int pageCount() const { return pageCount_; }
    // The view of a scene (its heading), for scrolling to it.
    QWidget *viewForScene(const QString &key) const { return sceneViews_.value(key); }

    // Preview: runs the window modally through the modal runner; 1 when the user proceeds, 0 when the user
    // cancels or closes it.
    int runModal();
    void proceed(QObject *sender);
    void cancel(QObject *sender);

    QScrollArea *scrScript = nullptr;
    QPushButton *cmdProceed = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadWindow() override;
    bool windowShouldClose() override;

private:
    struct Part {
        int partType = 0;
        QString text;
        QString character;
        QString pageNumber;
    };
    struct SceneText {
        QString key;
        QString sceneNumber;
        QString pageNumber;
        QList<Part> parts;
    };
    struct Indent {
        double left = 0;
        double right = 0;
    };

    void readStoredScript();
    void readParsedScript(const QList<ParsedScene> &scenes, const QList<ParsedScriptPart> &scriptParts,
                          const QList<ParsedElement> &elements);
    void readProductionIndents();
    void layOutScript(QWidget *content);
    QWidget *newPage(QVBoxLayout *pages, const QString &pageNumber, QVBoxLayout *&rows);
    void addParagraph(QVBoxLayout *rows, int formatType, const QString &text, bool bold = false);

    Document *documentDelegate_ = nullptr;
    std::shared_ptr<Production> production_;
    QString episodeUUID_;
    bool preview_ = false;
    QList<SceneText> script_;
    QHash<int, Indent> indents_;
    QStringList sceneKeys_;
    QStringList sceneNumbers_;
    QHash<QString, QPointer<QWidget>> sceneViews_;
    int pageCount_ = 0;
    QDialog *dialog_ = nullptr;
};
