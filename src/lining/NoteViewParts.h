#pragma once

// What the note views beside the shot window's script share: their text field, their frame (which keeps its
// background and edge lines at its own size, as the pane resizes it), the measuring of their texts in
// Helvetica 10, and the colours of the notes.

#include <QColor>
#include <QSize>
#include <QString>
#include <QTextEdit>
#include <QWidget>

#include <functional>

class ActionNote;
class DialogChange;
class Production;
class QLabel;
class QPushButton;
class Record;

// Colour settings of the notes (colour strings).
inline const QString KORVANEActionNoteColor = QStringLiteral("KORVANEActionNoteColor");
inline const QString KORVANEFirstShotActionNoteColor = QStringLiteral("KORVANEFirstShotActionNoteColor");
inline const QString KORVANEAlternateDialogueColor = QStringLiteral("KORVANEAlternateDialogueColor");
inline const QString KORVANEOmittedDialogueColor = QStringLiteral("KORVANEOmittedDialogueColor");
inline const QString KORVANEInsertedDialogueColor = QStringLiteral("KORVANEInsertedDialogueColor");
inline const QString KORVANEScriptedDialogueColor = QStringLiteral("KORVANEScriptedDialogueColor");

namespace NoteColors {
// The colour a note colour setting stands for while it was never written.
QColor defaultColorForKey(const QString &key);
// The colour the setting holds, or its default while it is unset.
QColor colorForKey(Production &production, const QString &key);
// While one lives, each colour setting of its production is read once (a rebuild of many note views);
// one made while another lives leaves the reading to the outer one.
class SettingsReadOnce {
public:
    explicit SettingsReadOnce(Production &production);
    ~SettingsReadOnce();
    SettingsReadOnce(const SettingsReadOnce &) = delete;
    SettingsReadOnce &operator=(const SettingsReadOnce &) = delete;

private:
    bool outer_ = false;
};
// An action note's colour: the first-shot colour for a note of the scene's first take, else the note colour.
QColor actionNoteColor(Production &production, const ActionNote &note);
// The colour of a dialogue change's kind (-1 scripted, 1 alternate, 2 omitted, 3 inserted); invalid for any
// other kind.
QColor dialogChangeColor(Production &production, const DialogChange &change);
} // namespace NoteColors

// Helvetica 10, the font of the note texts.
QFont noteFont();
// The size a note text needs in a text field of that width (as many lines as it wraps to, one at least).
QSize measuredNoteTextSize(const QString &text, int width);

// Sets `text` on the record (set) and saves it. A failed save puts `before` back on the record, which then
// keeps what the file holds, and goes on to the caller's guard; the field keeps what was typed.
void saveNoteText(Record &record, const QString &before, const QString &text,
                  const std::function<void(const QString &)> &set);

// The note views' buttons: a small dark grey face.
void styleNoteButton(QPushButton *button);
// A strip of a note view drawn in its colour (background, frame and line segments).
QLabel *noteColorStrip(QWidget *parent, const char *name);
// A label of a note view: Helvetica 10, white, wrapped, from the top left.
QLabel *noteLabel(QWidget *parent, const char *name);
// The strip, label or button of that name the view already has (one taken over from an earlier note), else a
// new one.
QLabel *noteColorStripOf(QWidget *view, const char *name);
QLabel *noteLabelOf(QWidget *view, const char *name);
QPushButton *noteButtonOf(QWidget *view, const char *name, const QString &text);

// A note's text field: plain text in Helvetica 10, wrapped at its width, without frame or scroll bars.
// Editing ends when it loses the keyboard focus or on Return (editingDidEnd), as a text field's does.
class NoteTextField : public QTextEdit {
    Q_OBJECT
public:
    explicit NoteTextField(QWidget *parent = nullptr);

    // Shows the text as setPlainText does (the cursor at the start, nothing to undo); a field showing that
    // text already keeps its document.
    void showText(const QString &text);
    void setEditable(bool editable);
    // Editable and selectable again, as a new field is.
    void allowEditing();
    // Not selectable: the text can be neither selected nor edited.
    void setSelectable(bool selectable);
    bool isEditable() const;
    bool isSelectable() const { return selectable_; }

Q_SIGNALS:
    void editingDidEnd();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void applyInteraction();
    bool editable_ = true;
    bool selectable_ = true;
};

// A note view's frame: a plain view that tells its owner when it is resized, so the background, edge lines
// and buttons the layout pins to its edges follow.
class NoteFrameView : public QWidget {
    Q_OBJECT
public:
    explicit NoteFrameView(QWidget *parent = nullptr) : QWidget(parent) {}
    void setResizeHandler(std::function<void(QSize)> handler) { resized_ = std::move(handler); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::function<void(QSize)> resized_;
};
