#pragma once

// The note boxes that draw themselves: a frame and a rule in the note's colour, texts drawn in Helvetica 10,
// and buttons and a text field made in code. ActionNoteView and DialogChangeView are the two kinds; the
// script pane shows its own boxes (ActionNoteViewController, DialogueChangeViewController), so nothing
// places these in a window yet.

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class NoteTextField;
class Production;
class QPainter;
class QPushButton;
class Record;
class ShotScriptViewController;
class ShotScriptHost;

class SelfDrawnNoteView : public QWidget {
    Q_OBJECT
public:
    ~SelfDrawnNoteView() override;

    QColor myColor() const { return myColor_; }
    void setMyColor(const QColor &color);
    NoteTextField *tf() const { return tf_; }
    // enabled / setEnabled: — whether the note's controls take clicks and typing (the box itself stays
    // enabled, so it still draws in its colour).
    bool enabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) = 0;
    // handleColorChange: — the colour read again from the settings, then drawn.
    virtual void handleColorChange() = 0;
    // controlTextDidEndEditing: — the text typed stored on the record.
    virtual void controlTextDidEndEditing() = 0;

protected:
    SelfDrawnNoteView(const QRect &frame, std::shared_ptr<Production> production,
                      ShotScriptViewController *shotScriptViewDelegate, QWidget *parent);

    // The "T" button (Helvetica 8) at that place, which adds the take being logged; it takes no focus.
    QPushButton *makeAddToTakeButton(const QRect &frame);
    // Observes the colour notification (once, however often a record is set).
    void observeColor(const QString &notification);
    // The closed outline at the box's edges and a rule, in the colour.
    void drawFrame(QPainter &painter, const QLine &rule) const;
    // A text in Helvetica 10, wrapped within the rectangle.
    static void drawNoteText(QPainter &painter, const QRect &within, const QString &text);
    // The shot window that owns the pane.
    ShotScriptHost *shotWindow() const;
    // Stores the field's text on the record (set, then saved). A failed save puts the text before back on the
    // record, keeps the typed text in the field and shows the Error alert naming `where`. A changed text
    // has the pane rebuild its boxes (rebuild). False when nothing was stored.
    bool storeText(const QString &where, Record &record, const QString &before,
                   const std::function<void(const QString &)> &set, const std::function<void()> &rebuild);

    std::shared_ptr<Production> production_;
    ShotScriptViewController *shotScriptViewDelegate_ = nullptr;
    NoteTextField *tf_ = nullptr;
    QColor myColor_;
    bool enabled_ = true;

private:
    QString observed_;
};
