#pragma once

#include "platform/data/Record.h"
#include "reports/ReportPageFrame.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QVector>

#include <memory>

class Character;
class Episode;
class Scene;
class ScriptRevision;

// The scene breakdowns of one script revision, one view for five reports: 1 the long form (scene rows with
// their notes, characters' and departments' elements, then the questions pages), 2 the short form, 3 the
// wish list (no scene numbers, no totals), 4 the scenes owed (with what is still owed and the owed notes), 5
// the questions report (the questions pages alone). Sort orders: 1 script order (acts mode when scenes have
// acts; the wish list keeps its stored order), 2 location, 3 script day then int/ext then location, 4
// script date, 5 int/ext then location; any other keeps the stored order. The character list pages follow
// when the production's setting asks for them (never on the questions report).
//
// Counting and drawing are one walk over the report, checkpointed at each scene row, so a page drawn alone
// is the printed page: every page's first scene row shows its script day in bold. A row, note or question
// taller than a page body continues on the next page, split at a line. Notes are those the on-screen
// breakdown shows this user; questions are the public ones. The report writes nothing.
class ReportBreakdown : public ReportPageFrame {
public:
    enum ReportType { LongForm = 1, ShortForm = 2, WishList = 3, ScenesOwed = 4, QuestionsReport = 5 };
    enum HeaderType { SceneListHeader = 1, QuestionsHeader = 2, CharacterListHeader = 3 };

    // initWithProduction:scriptRevision:reportType:sortOrder:printInfo:
    ReportBreakdown(std::shared_ptr<Production> production, std::shared_ptr<ScriptRevision> scriptRevision,
                    qint64 reportType, qint64 sortOrder, const PrintInfo &printInfo);
    ~ReportBreakdown() override;

    qint64 reportType() const { return reportType_; }
    qint64 sortOrder() const { return sortOrder_; }
    bool showCharacterNumbers() const { return showCharacterNumbers_; }
    bool includeCharacterList() const { return includeCharacterList_; }
    const RecordList<Scene> &scenes() const { return scenes_; }
    // The scenes a report of the type lists, of the episode, in the sort order (1 script order, 2 location, 3
    // script day, int/ext and location, 4 script date, 5 int/ext and location), held for the caller.
    static void gatherScenes(Production &production, const QString &episodeUUID, qint64 reportType,
                             qint64 sortOrder, RecordList<Scene> &scenes);
    // The character list: a heading text (character null) or a character, in print order.
    struct CharacterListEntry {
        QString heading;
        std::shared_ptr<Character> character;
    };
    const QList<CharacterListEntry> &characters() const { return characters_; }
    // The report's title for a header type ("" on the questions report and the long form's character list).
    QString reportTitle(int headerType) const;

    // B: the paper height less the margins and 112, truncated (650 on letter paper with the report margins).
    int bodyHeight() const;
    // The production's title as the header prints it; how far the report's title (the tallest of its
    // sections') and the production's grew past a line: the revision line, headings, rule and body move down
    // by the sum.
    QString screenPlayTitle() const;
    qreal reportTitleGrowth() const;
    qreal titlesGrowth() const;
    // determineSceneHeight: the row height of an included scene.
    float determineSceneHeight(const Scene &scene);
    qreal headingGrowth(const Scene &scene) const;
    // The row height the layout uses for the scene at `index` of scenes() (15 for an omitted scene).
    float rowHeight(int index) const { return rowHeights_.value(index); }

    void invalidateLayout() override;

    // Rectangles (page indexes from 0).
    // rectForRevisionTitle:
    QRectF rectForRevisionTitle(int page) const;
    // rectForColumnHeadings:
    QRectF rectForColumnHeadings(int page) const;
    // rectForLine:
    QRectF rectForLine(qreal y) const;
    // rectForAct:
    QRectF rectForAct(qreal y) const;
    // rectForScene:withHeight:
    QRectF rectForScene(qreal y, qreal height) const;

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    struct Walk;
    void computeRowHeights();
    // addHeaderForPage:inRect:headerType:
    void addHeaderForPage(ReportLayoutPass &pass, int page, int headerType);
    // The row of an included scene, `h` high, with `synopsis` (the slug, or what of it fits) below its
    // heading.
    void drawSceneRow(Walk &walk, const Scene &scene, int h, const QString &synopsis);
    void drawOmittedRow(Walk &walk, const Scene &scene);
    QString sceneNumberText(const Scene &scene) const;
    void notesBlock(Walk &walk, const Scene &scene, qint64 kind);
    bool longFormDetails(Walk &walk, const Scene &scene);
    void questionsSection(Walk &walk);
    void characterListSection(Walk &walk);
    QString actTotalsLine(const QString &act, qint64 scenes, qint64 eighths, qint64 seconds) const;
    QString reportTotalsLine(qint64 scenes, qint64 eighths, qint64 seconds);

    std::shared_ptr<ScriptRevision> scriptRevision_;
    std::shared_ptr<Episode> episode_;
    std::shared_ptr<ScriptRevision> lastRevision_;
    RecordList<Scene> scenes_;
    qint64 reportType_ = 1;
    qint64 sortOrder_ = 1;
    bool showCharacterNumbers_ = true;
    // The character numbers of each scene of the episode, read once.
    QHash<QString, QString> characterNumbers_;
    bool includeCharacterList_ = false;
    bool showTimes_ = false;
    QString showTimesSetting_;
    QColor headingColor_;
    QFont font_;
    QFont boldFont_;
    QList<CharacterListEntry> characters_;
    RecordList<Character> heldCharacters_;
    QVector<float> rowHeights_;
};
