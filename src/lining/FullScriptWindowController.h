#pragma once

// The whole script of an episode as one long read-only page column: act markers, scene headings with their
// numbers in both margins, action, dialogue with cues and dialogue numbers, transitions, side-by-side
// dialogue, and a grey page break with the page number wherever the script page changes. In preview form it
// shows a finished parse before it is imported (nothing of it is stored), with Proceed and Cancel.

#include "lining/FullScriptPageView.h"
#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "platform/util/parsers/ParsedScript.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

class ProductionDocument;
class Production;
class QDialog;
class QPushButton;
class QScrollArea;
class Scene;
class ScriptPart;

class FullScriptWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:documentDelegate:production:forEpisodeUUID:
    // The stored script of the episode: its current scenes in running order, each scene's parts in page
    // order.
    FullScriptWindowController(const QString &windowNibName, ProductionDocument *documentDelegate,
                               std::shared_ptr<Production> production, const QString &episodeUUID);
    // initWithWindowNibName:documentDelegate:production:withScenes:withScriptParts:withPDFElements:
    // A parse shown before it is imported, as scene and part records that are never stored (the parse's scene
    // and paragraph numbers, as decimal text, are their keys); the indents of its paragraph formats take the
    // place of the production's for this layout only.
    FullScriptWindowController(const QString &windowNibName, ProductionDocument *documentDelegate,
                               std::shared_ptr<Production> production, const QList<ParsedScene> &scenes,
                               const QList<ParsedScriptPart> &scriptParts,
                               const QList<ParsedElement> &elements);
    ~FullScriptWindowController() override;

    bool isPreview() const { return preview_; }
    QString episodeUUID() const { return episodeUUID_; }
    // windowTitleForDocumentDisplayName:
    QString windowTitleForDocumentDisplayName(const QString &displayName) const;

    // Lays the whole script out again.
    void refreshView();
    // The lines a part's text takes in this window's layout.
    // determineScriptPartLines:
    int determineScriptPartLines(const std::shared_ptr<ScriptPart> &part) const;
    // Scrolls so that the scene's heading comes to the top, 20 points in; an empty or unknown UUID, or a
    // scene without a heading, changes nothing. jumpToSceneUUID:
    void jumpToSceneUUID(const QString &sceneUUID);

    // The keys of the scenes laid out, in order.
    QStringList sceneKeys() const;
    // Preview: the unsaved part records the parse became, in the order they were handed over.
    const RecordList<ScriptPart> &previewScriptParts() const { return previewParts_; }
    // The page breaks of the layout.
    int pageBreaks() const { return pageBreaks_; }
    // The script view: the document view of scrScript.
    QWidget *scriptView() const { return scriptView_; }
    // The texts the script view shows, each in its box, in the order laid out.
    const QList<FullScriptPageView::Field> &scriptFields() const { return page_->fields(); }
    // The top of the field (or page break) the jump to a scene scrolls to; -1 when there is none.
    int sceneTop(const QString &sceneUUID) const;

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
    // A paragraph format as this layout uses it (indents in inches).
    struct Format {
        QString name;
        double left = 0;
        double right = 0;
        qint64 linesBefore = 0;
    };

    void readFormats();
    void applyParsedIndents(const QList<ParsedElement> &elements);
    Format format(qint64 partType) const { return formats_.value(partType); }
    qint64 widthForElement(const QString &name) const;
    // The scene's parts in page order; held (given back by the caller) unless previewed.
    RecordList<ScriptPart> partsOfScene(const std::shared_ptr<Scene> &scene, bool *held);
    void addField(int x, int y, int width, int height, const QString &text, int tag = 0,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop, bool filled = false);
    QString dialogueText(const std::shared_ptr<ScriptPart> &part) const;

    ProductionDocument *documentDelegate_ = nullptr;
    std::shared_ptr<Production> production_;
    QString episodeUUID_;
    bool preview_ = false;
    RecordList<Scene> scenesInScript_;
    RecordList<ScriptPart> previewParts_;
    // the stored parts read for the layout under way, by scene, until it takes them
    QHash<QString, RecordList<ScriptPart>> partsByScene_;
    QHash<qint64, Format> formats_;
    QHash<QString, QPair<double, double>> indentsByName_;
    QWidget *scriptView_ = nullptr;
    FullScriptPageView *page_ = nullptr; // the script view
    // what the layout placed, in order (fields and page breaks): tags and tops
    struct Field {
        int tag = 0;
        int top = 0;
    };
    QList<Field> fields_;
    int pageBreaks_ = 0;
    QDialog *dialog_ = nullptr;
};
