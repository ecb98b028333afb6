#pragma once

#include "platform/data/Record.h"
#include "platform/util/PendingOperation.h"
#include "platform/util/parsers/ParsedScript.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class Character;
class CharacterInScene;
class Production;
class Scene;
class ScriptPart;
class ScriptRevision;
class StripBoardDay;
class ImportParsedScript;
class IntExt;

// What the import tells its driver. Both messages come on the thread the run works on: the main thread, in
// the application.
class ImportParsedScriptDelegate {
public:
    virtual ~ImportParsedScriptDelegate() = default;
    // importParsedScript:sendsStatusMessage:
    virtual void importParsedScriptSendsStatusMessage(ImportParsedScript *operation,
                                                      const QString &message) = 0;
    // importParsedScript:didFinishWithScenesNotInScript:allCharacters:startedWithCharacters:skippedScenes:
    // Sent once, last, also when the run failed or was cancelled: then operation->succeeded() is false,
    // failureReason() says why, nothing of the run is in the file and the lists are empty.
    virtual void importParsedScriptDidFinishWithScenesNotInScript(
        ImportParsedScript *operation, const RecordList<Scene> &scenesNotInScript,
        const RecordList<Character> &allCharacters, const RecordList<Character> &startedWithCharacters,
        const QStringList &skippedScenes) = 0;
};

// Writes a parsed screenplay into the production as the content of the newest script revision of the episode
// last selected for it: paragraph formats, scene versions (unchanged scenes stay, changed ones get a new
// version, omitted ranges are expanded, paragraphs keep what hangs on them), headings and character cues,
// line counts, eighths and the eighths log, the revision's watermark and import date.
//
// The whole run is one transaction, committed before the finishing message: a failure or a cancel (looked at
// between scenes and between phases) rolls everything back, forgets the records the run held so that none of
// their rolled-back values stays in the connection's identity map, reloads the production's cached lists,
// and the finishing message reports the failure.
//
// Threads: the run works on the main thread, as everything else that uses the production's connection does
// (the parsers read the file on a queue and hand over a ParsedScript). It has exclusive use of the
// production, its records and its connection from the moment it starts until the finishing message has been
// sent: the driver runs it behind a modal sheet that holds every other window off (see ImportProgressSheet)
// and lets that sheet take its events at every step through setStepHook, so that its Cancel can stop the run.
//
// Script page geometry: text is set in "Courier" 12 on lines 15 points high, measured with Qt's text layout
// (no widget), so it works off the main thread. A paragraph measured in a box 0 points wide (a part type
// without a measuring box) takes 0 lines.
class ImportParsedScript : public PendingOperation {
public:
    // initWithParsedScript:production:onStripBoardDay:
    // Reads the episode last selected for the production from the user defaults and fetches its revisions;
    // the last in import order is the one imported into. Call on the main thread.
    ImportParsedScript(const ParsedScript &parsedScript, std::shared_ptr<Production> production,
                       std::shared_ptr<StripBoardDay> stripBoardDay);
    ~ImportParsedScript() override;

    std::shared_ptr<Production> production() const { return production_; }
    std::shared_ptr<ImportParsedScriptDelegate> delegate() const;
    void setDelegate(std::shared_ptr<ImportParsedScriptDelegate> delegate);

    // Runs the import here, on the calling thread, to its finishing message.
    void runHere() { main(); }
    // Called at every step of the run (between scenes and phases), before the run looks whether it was
    // cancelled.
    void setStepHook(std::function<void()> hook) { stepHook_ = std::move(hook); }

    // Known once the finishing message was sent.
    bool succeeded() const { return succeeded_; }
    QString failureReason() const { return failureReason_; }

    // ---- script page geometry ----
    // The text width in points of the production's paragraph format of that name; 0 when it has none.
    qint64 widthForElement(const QString &name);
    // The height in points of a text set in Courier 12, wrapped at `width` (0 for a width of 0 or less).
    static double measuredTextHeight(const QString &text, double width);
    // The lines the paragraph's own text takes, without blank lines before it.
    int determineScriptPartLines(const std::shared_ptr<ScriptPart> &part);
    // Lays the parts (scenes in order, each scene's parts in page order) out on pages of 57 lines and writes
    // every part's lines, blank lines before it included.
    void pageFactorForScriptParts(const RecordList<ScriptPart> &parts);
    // A scene's length from its parts' lines: eighths (at least 1) and estimated running time in seconds.
    struct SceneLength {
        qint64 eighths = 1;
        qint64 seconds = 8;
    };
    static SceneLength sceneLengthForScriptParts(const RecordList<ScriptPart> &parts, double linesPerEighth);
    // Lines per eighth from KORVANEAverageLinesPerPage (6.75 when it gives 0).
    double linesPerEighth();

    // ---- headings and cues ----
    // The heading rule for a scene heading part of an included candidate (may turn the part into action).
    void readSceneHeading(const std::shared_ptr<Scene> &candidate, const std::shared_ptr<ScriptPart> &part);
    // The cue rule for a dialogue part: finds or makes its character and adds the link to the candidate's,
    // of the type `heardAs` when given (the rest of a speech the page broke); answers the link's type.
    qint64 readCharacterCue(const std::shared_ptr<ScriptPart> &part,
                            RecordList<CharacterInScene> &charactersInScene,
                            std::optional<qint64> heardAs = std::nullopt);

    // ---- scene versions ----
    // sceneShouldBeAdded:withScriptParts:charactersInScene:currentScenes:skippedScenes:
    // Whether the candidate replaces its current version. The current version is the first current scene of
    // the candidate's number, in running order, that no earlier scene of this run has taken.
    bool sceneShouldBeAddedWithScriptParts(const std::shared_ptr<Scene> &candidate,
                                           const RecordList<ScriptPart> &scriptParts,
                                           RecordList<CharacterInScene> &charactersInScene,
                                           const RecordList<Scene> &currentScenes,
                                           QStringList &skippedScenes);

    // Characters after the run (for tests and the driver's summary).
    const RecordList<Character> &allCharacters() const { return allCharacters_; }

protected:
    void main() override;

private:
    struct RevisionScene {
        std::shared_ptr<Scene> scene;
        std::shared_ptr<Scene> previousVersion; // the version this run replaced; null for a new scene
        bool written = false;                   // a version of this run (not kept from an earlier one)
    };

    void run();
    // Gives the scenes the screenplay no longer has their place in the new running order: after the scene
    // each followed in `orderBefore` (the current scenes before the import, in their order).
    void placeScenesNotInScript(const RecordList<Scene> &orderBefore);
    // The interior/exterior value a heading opens with, and the text of the heading it takes (made when it
    // is INT/EXT and the production has none); null when it opens with none the production knows.
    std::shared_ptr<IntExt> intExtOfHeading(const QString &heading, QString *prefix);
    void applyParagraphFormats();
    void importScene(const ParsedScene &parsed);
    void importOmittedRange(const std::shared_ptr<Scene> &candidate, const QString &first,
                            const QString &last);
    void keepCurrentScene(const std::shared_ptr<Scene> &current, const std::shared_ptr<Scene> &candidate);
    void writeOrdinaryScene(const std::shared_ptr<Scene> &candidate);
    void replaceScene(const std::shared_ptr<Scene> &candidate, const std::shared_ptr<Scene> &current);
    void repairLinksOfScriptPart(const QString &scriptPartUUID, const QString &text);
    void writeNewParts(const std::shared_ptr<Scene> &scene);
    void measureRevision();
    void eighthsPhase();
    void setSceneLength(const std::shared_ptr<Scene> &scene, qint64 eighths, qint64 seconds);
    void logEighthsChange(const std::shared_ptr<Scene> &scene, qint64 changeType, qint64 eighths);
    void finishCharacters();
    std::shared_ptr<Scene> unusedCurrentVersion(const QString &sceneNumber) const;
    void checkCancelled() const;
    void rollBackHeldRecords();
    void status(const QString &message);

    // Saves, inserts or deletes a record, keeping it among the records the run touched.
    void saveRecord(const std::shared_ptr<Record> &record);
    void insertRecord(const std::shared_ptr<Record> &record);
    void deleteRecord(const std::shared_ptr<Record> &record);
    void touch(const std::shared_ptr<Record> &record) { touched_.push_back(record); }

    ParsedScript parsedScript_;
    std::shared_ptr<Production> production_;
    std::shared_ptr<StripBoardDay> stripBoardDay_;
    mutable std::mutex delegateMutex_;
    std::shared_ptr<ImportParsedScriptDelegate> delegate_;
    QString episodeUUID_;
    RecordList<ScriptRevision> scriptRevisions_;
    std::shared_ptr<ScriptRevision> revision_;

    // Working lists of one run.
    bool firstImport_ = false;
    bool episodic_ = false;
    RecordList<Scene> currentScenes_;
    RecordList<Scene> scenesNotInScript_;
    std::vector<RevisionScene> revisionScenes_;
    QStringList skippedScenes_;
    RecordList<Character> charactersAtStart_;
    RecordList<Character> allCharacters_;
    RecordList<ScriptPart> newParts_;
    RecordList<CharacterInScene> charactersInScene_;
    RecordList<ScriptPart> collectedParts_;
    QSet<QString> usedCurrentScenes_; // scene UUIDs of current versions already taken in this run
    std::shared_ptr<Scene> decidedCurrent_;
    qint64 sortOrderCounter_ = 0;
    double linesPerEighth_ = 0;
    std::vector<std::shared_ptr<Record>> touched_;

    std::function<void()> stepHook_;
    bool succeeded_ = false;
    QString failureReason_;
};
