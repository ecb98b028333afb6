#pragma once

#include "platform/data/Record.h"
#include "reports/ReportPageFrame.h"

#include <QHash>
#include <QStringList>
#include <memory>

class CompleteClip;
class Scene;
class StripBoardDayNote;

// The editor's log: one row per clip (one take as one camera recorded it) with slate and take, description,
// camera roll, sound roll, time, lens and comments, and in the log of a shoot day the camera setup number
// and the day's editor notes after the rows. Three kinds: a shoot day's (or its VFX shots'), one scene's,
// and one episode's by scene.
//
// One layout counts and draws: rows are measured from their texts (a longer text wraps and its row grows),
// a row or note taller than what is left of a page goes on at the top of the next one, split at a line, and
// what a page carries from the rows before it (rolls already circled, the descriptions shown, the slate
// shown) is state of the walk, so a page drawn alone is the page printed.
class ReportEditorLog : public ReportPageFrame {
public:
    // Sort orders of the daily log.
    enum SortOrder { AsReturned = 0, ShotOrder = 1, CameraRollOrder = 2 };

    // initWithProduction:shootDay:version:sortOrder:printInfo:vfxOnly:
    // Null when the day has neither editor notes nor clips (after the VFX filter). `dayClips`, when given,
    // are the day's complete clips of every kind already read, in any order: the report holds copies of
    // them rather than reading the day again.
    static std::unique_ptr<ReportEditorLog> forShootDay(std::shared_ptr<Production> production,
                                                        std::shared_ptr<StripBoardDay> shootDay,
                                                        qint64 version, qint64 sortOrder,
                                                        const PrintInfo &printInfo, bool vfxOnly,
                                                        const RecordList<CompleteClip> *dayClips = nullptr);
    // initWithProduction:printInfo:forEpisodeUUID:
    static std::unique_ptr<ReportEditorLog> forEpisode(std::shared_ptr<Production> production,
                                                       const PrintInfo &printInfo,
                                                       const QString &episodeUUID);
    // initWithProduction:scene:printInfo:
    ReportEditorLog(std::shared_ptr<Production> production, std::shared_ptr<Scene> scene,
                    const PrintInfo &printInfo);
    ~ReportEditorLog() override;

    const RecordList<CompleteClip> &editorLog() const { return editorLog_; }
    const RecordList<StripBoardDayNote> &editorNotes() const { return editorNotes_; }
    // The camera setup number of a row of the daily log (0 in the other kinds).
    qint64 setupNumber(const CompleteClip &row) const;
    QString takeText(const CompleteClip &row) const;

    // The report font: the system font at 9 points.
    static QFont reportFont();

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    enum class Kind { ShootDay = 1, Episode = 2, Scene = 3 };
    struct Walk;
    struct Measured;

    ReportEditorLog(std::shared_ptr<Production> production, const PrintInfo &printInfo, Kind kind);
    void finishGathering();

    // determineRowHeight:previousDescription:isFirstClipInShot:
    Measured measureRow(const CompleteClip &row, const QString &previousDescription, bool beginsShot) const;
    QString rowDescription(const CompleteClip &row) const;
    // The row's roll cells, as the walk so far prints and circles them, and the height they need.
    void measureRolls(const Walk &walk, const CompleteClip &row, Measured &m) const;
    QString prefixOfShot(const CompleteClip &row) const;
    // addHeaderForPage:inRect:includeColumnHeaders:
    void addHeaderForPage(ReportLayoutPass &pass, int page, bool includeColumnHeaders);
    // drawRowBoxesAtY:height:startAtTake:
    void drawRowBoxesAtY(ReportLayoutPass &pass, qreal y, qreal height, bool startAtTake);
    void drawRowCells(ReportLayoutPass &pass, Walk &walk, const CompleteClip &row, const Measured &m, qreal y,
                      qreal height, bool firstPart);
    void drawMark(ReportLayoutPass &pass, const QRectF &rect, bool oval);
    void endRowsOfPage(ReportLayoutPass &pass, Walk &walk);
    void nextPage(ReportLayoutPass &pass, Walk &walk, bool headings);
    qreal pageBudget() const;
    qreal rightEdge() const;
    qreal commentsWidth() const;

    Kind kind_;
    bool vfxShotsOnly_ = false;
    std::shared_ptr<Scene> scene_;
    RecordList<CompleteClip> editorLog_;
    RecordList<StripBoardDayNote> editorNotes_;
    bool showSceneNumbers_ = false;
    bool showShootDay_ = false;
    // What a scene's log leaves out for not being marked complete, printed below its rows; empty when
    // nothing is.
    QString leftOutNote_;
    // By completeClipUUID: the setup numbers of the daily log and the take texts.
    QHash<QString, qint64> setupNumbers_;
    QHash<QString, QString> takeTexts_;
    // By completeClipUUID: the texts of each row, composed once for both passes.
    struct RowTexts {
        QString description;
        QString scenes;
        QString comments;
        QString cameraRoll;
    };
    QHash<QString, RowTexts> rowTexts_;
    const RowTexts &texts(const CompleteClip &row) const;
};
