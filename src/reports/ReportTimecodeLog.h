#pragma once

#include "platform/appkit/PdfJpeg.h"
#include "platform/data/Record.h"
#include "reports/ReportClipTexts.h"
#include "reports/ReportPageFrame.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <future>
#include <memory>

class CompleteClip;
class StripBoardDayNote;

// The daily timecode log: one boxed entry of three rows per clip of the day (slate, take, timecodes and
// actual times, description, rolls, time and setup; the camera details; the comments), in the photo
// variant the take's photos above its first entry, then the day's editor notes.
//
// One layout counts and draws. Rows grow with their texts; an entry taller than what is left of a page goes
// on at the top of the next, and one taller than a page is split between its rows and inside a row at a
// line; a note is split at a line the same way. The "* - VFX shot" footnote under the last entry of a page
// that shows a VFX take has its room kept.
class ReportTimecodeLog : public ReportPageFrame {
public:
    // initWithProduction:shootDay:version:sortOrder:printInfo:showPhotos:
    // Null when the day has neither entries nor editor notes. Sort order 2 is camera-roll order, any other
    // face-sheet order. `dayClips`, when given, are the day's complete clips of every kind already read, in
    // any order: the report holds copies of them rather than reading the day again.
    static std::unique_ptr<ReportTimecodeLog> forShootDay(std::shared_ptr<Production> production,
                                                          std::shared_ptr<StripBoardDay> shootDay,
                                                          qint64 version, qint64 sortOrder,
                                                          const PrintInfo &printInfo, bool showPhotos,
                                                          const RecordList<CompleteClip> *dayClips = nullptr);
    ~ReportTimecodeLog() override;

    const RecordList<CompleteClip> &editorLog() const { return editorLog_; }
    qint64 setupNumber(const CompleteClip &row) const;

    // The room the photos of a take take: a row of 96 points for every four photos begun.
    static qreal photoBlockHeight(qsizetype photos);

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    struct Walk;
    struct Entry;

    // What the rows' texts read from the production, read once for both passes.
    ReportClipTexts::Lookups lookups_;

    ReportTimecodeLog(std::shared_ptr<Production> production, const PrintInfo &printInfo);
    Entry measure(const CompleteClip &row) const;
    // The entry's roll numbers as the walk's page prints and circles them, and its first row grown to
    // hold them.
    void measureRolls(const Walk &walk, const CompleteClip &row, Entry &e) const;
    // addHeaderForPage:inRect:includeColumnHeaders:
    void addHeaderForPage(ReportLayoutPass &pass, int page, bool includeColumnHeaders);
    void nextPage(ReportLayoutPass &pass, Walk &walk, bool headings);
    void endEntriesOfPage(ReportLayoutPass &pass, Walk &walk);
    void drawPhotos(ReportLayoutPass &pass, Walk &walk, const QString &takeUUID, qreal entryHeight);
    void drawFirstRow(ReportLayoutPass &pass, Walk &walk, const CompleteClip &row, const Entry &entry,
                      qreal y, qreal height);
    // The second row's cells (lens, lens height, distance, filter, stop): each label and its value, x from
    // the left margin and y from the row's top; a value too wide for its cell is made smaller down to the
    // floor and then wraps, and the row grows to the tallest.
    struct SecondRowCell {
        QString label;
        QFont labelFont;
        QRectF labelRect;
        QString value;
        QFont valueFont;
        QRectF valueRect;
    };
    QList<SecondRowCell> secondRowCells(const CompleteClip &row) const;
    void drawSecondRow(ReportLayoutPass &pass, const CompleteClip &row, qreal y, qreal height);
    // drawBoxesForFirstRowOfHeight:atY: and the others: `kind` 1, 2 or 3.
    void drawBoxes(ReportLayoutPass &pass, int kind, qreal height, qreal y);
    qreal budget() const;

    // A take's photo as the report draws it, read in the background from the moment the report is made, so
    // the drawing only waits for what is not done yet. Into a PDF file a stored JPEG not much bigger than it
    // is drawn goes as it is; any other photo, or one printed elsewhere, is drawn decoded and scaled to twice
    // the size it is drawn at.
    struct Photo {
        QSizeF size;
        QByteArray data;
        PdfJpeg jpeg;
        // Decoded in the background unless the JPEG is to go into a file as it is; else when first needed.
        mutable QImage image;
        const QImage &decoded() const;
        // Whether it is drawn decoded: a photo of a known size that cannot go into the file as it is.
        bool needsDecoding(bool intoFile) const;
    };
    // The photo's size and, where it can go into a PDF as it is, its JPEG; not yet decoded.
    static Photo readPhotoHeader(const QByteArray &data);
    static QImage decodedImage(const QByteArray &data, const QSizeF &size);
    // By take UUID, the photos of each take of the log, in their stored order.
    QHash<QString, QList<std::shared_future<Photo>>> photos_;
    void startDecodingPhotos();

    bool showPhotos_ = false;
    bool showSceneNumbers_ = false;
    RecordList<CompleteClip> editorLog_;
    RecordList<StripBoardDayNote> editorNotes_;
    QHash<QString, qint64> setupNumbers_;
    QHash<QString, QString> takeTexts_;
};
