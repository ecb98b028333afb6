#pragma once

#include "platform/util/CourierTextHeight.h"
#include "ui/ClickCounter.h"

#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>
#include <functional>
#include <vector>

// Makes a text edit a plain, frameless text view: plain text only, no automatic formatting, nothing dropped
// in, no scroll bars, wrapped at its width, no margin around the text.
void makePlainTextView(QTextEdit *view);

class Production;
class ScriptPart;

// How the lines of a part's text break as the script sets them: the characters a line holds (0 for a part
// the script sets no lines for), a parenthetical's indent in them, and the characters a speech's cue line
// holds, from `cueOffset` points right of the action's left edge to the action's last character.
struct ScriptPartLineCells {
    int cells = 0;
    int parenthetical = 0;
    int cue = 0;
};
ScriptPartLineCells scriptPartLineCells(Production &production, const ScriptPart &part, double cueOffset);

// A read-only text view showing one script part. A script view places one per paragraph; in edit mode it
// takes no selection and reports single and double clicks to its target instead, by the rule of the
// application's double-click views (ClickCounter): each when the button comes up, a third click of a run
// reporting nothing.
class ScriptTextView : public QTextEdit {
    Q_OBJECT
public:
    using Action = std::function<void(ScriptTextView *)>;

    // init / initWithFrame:
    explicit ScriptTextView(QWidget *parent = nullptr);

    // Makes the view as it was made, for a layout to fill again: no text (and so no colours, underlines,
    // alignment or selection), no part, out of edit mode, selectable but not editable, no background, and no
    // click in progress, and nothing laid out until it is sized (sizeToFit). Its target and actions stay. Its
    // owner is told of no selection change.
    void prepareForReuse();

    QString scriptPartUUID() const { return scriptPartUUID_; }
    void setScriptPartUUID(const QString &uuid) { scriptPartUUID_ = uuid; }
    QString sceneUUID() const { return sceneUUID_; }
    void setSceneUUID(const QString &uuid) { sceneUUID_ = uuid; }
    qint64 indexOfScriptPart() const { return indexOfScriptPart_; }
    void setIndexOfScriptPart(qint64 index) { indexOfScriptPart_ = index; }

    // The object the click actions go to; an action is sent only while the target lives.
    QObject *target() const { return target_; }
    void setTarget(QObject *target) { target_ = target; }
    void setSingleAction(Action action) { singleAction_ = std::move(action); }
    void setDoubleAction(Action action) { doubleAction_ = std::move(action); }

    bool inEditMode() const { return inEditMode_; }
    void setInEditMode(bool on) { inEditMode_ = on; }

    // The text shown; ranges of selections and highlights count its characters.
    QString string() const { return toPlainText(); }
    // May the user select (and, where allowed, type)?
    void setSelectable(bool on);
    void setEditable(bool on);
    bool isSelectable() const;
    bool isEditable() const;

    // Room left clear of text at the left and right edges, as a text container's line fragments keep (0
    // unless set); set it after the text.
    void setLineFragmentPadding(qreal padding);
    // Sets the height to that of the text laid out at the view's width.
    // sizeToFit
    void sizeToFit();

    // Breaks the text's lines where the script's break (scriptParagraphSetting): every paragraph as a part
    // of `partType` with lines of `cells` characters, but for the first `cueCells` > 0, which is a speech's
    // cue line and holds as many. The view wraps at the widest of them from then on, whatever its width;
    // the width its longest line takes is returned. Set the text and its formats first.
    int setScriptLines(qint64 partType, int cells, int parentheticalCells, int cueCells = 0);
    // Makes an empty view ready for `text` set on the script's lines (setScriptLines, with the same
    // settings): it takes the lines' width before the text comes, so the text is laid out once, when
    // setScriptLines gives it its margins. A view so made ready that is not set on the lines after all is
    // given back its own width with dropScriptLines.
    void prepareScriptLines(const QString &text, qint64 partType, int cells, int parentheticalCells,
                            int cueCells = 0);
    void dropScriptLines();

    // The background behind the text: its colour and whether it is drawn.
    void setBackgroundColor(const QColor &color, bool drawn);
    QColor backgroundColor() const { return backgroundColor_; }
    bool drawsBackground() const { return drawsBackground_; }

    // A range of the text and the colour it is drawn in.
    struct ColoredRange {
        qint64 location = 0;
        qint64 length = 0;
        QColor color;
    };
    // Sets the colour of the whole text at once: each range in its colour (a later range over an earlier one
    // where they meet, each clipped to the text), no colour of its own anywhere else. Only characters whose
    // colour changes are touched, so a text whose colours stand as they were is not laid out again.
    void setForegroundColors(const QList<ColoredRange> &ranges);
    // The same for the underline: the ranges (location, length) underlined, the rest of the text not.
    void setUnderlinedRanges(const QList<QPair<qint64, qint64>> &ranges);

    // Character attributes over a range of the text, clipped to it.
    void addForegroundColor(qint64 location, qint64 length, const QColor &color);
    void addBackgroundColor(qint64 location, qint64 length, const QColor &color);
    void removeForegroundColor(qint64 location, qint64 length);
    void removeBackgroundColor(qint64 location, qint64 length);
    void addUnderline(qint64 location, qint64 length);
    void removeUnderline(qint64 location, qint64 length);
    bool isUnderlinedAt(qint64 position) const;
    // The attributes at one character (invalid colours where none is set).
    QColor foregroundColorAt(qint64 position) const;
    QColor backgroundColorAt(qint64 position) const;
    // The first selected range (location, length).
    QPair<qint64, qint64> selectedRange() const;
    void setSelectedRange(qint64 location, qint64 length);

Q_SIGNALS:
    // The selection changed; while the user drags it is told once, when the button is released.
    void selectionDidChange(ScriptTextView *view);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void changeFormat(qint64 location, qint64 length, const std::function<void(QTextCharFormat &)> &change);
    // Changes the formats of [start, end) run by run, a run being characters of one format and one value of
    // `runs` (indexed from `start`; empty: all one run), `change` given the run's value. Only runs whose
    // format changes are written, in one edit.
    void changeFormatRuns(qint64 start, qint64 end, const std::vector<int> &runs,
                          const std::function<void(QTextCharFormat &, int)> &change);

    QString scriptPartUUID_;
    QString sceneUUID_;
    qint64 indexOfScriptPart_ = 0;
    QPointer<QObject> target_;
    Action singleAction_;
    Action doubleAction_;
    bool inEditMode_ = false;
    bool selectable_ = true;
    bool editable_ = false;
    bool mouseDown_ = false;
    bool changedWhileDown_ = false;
    bool changingFormat_ = false;
    ClickCounter clicks_;
    QColor backgroundColor_;
    bool drawsBackground_ = false;
};
