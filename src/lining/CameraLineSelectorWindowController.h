#pragma once

// The palette a click in a lining column opens ("Select Camera Line Part"), application-modal: the clicked
// script part's text, read-only, in which a click picks the spot the new part links to (marked "*"), and a
// pair of buttons (words and a picture of the glyph) for every kind of part and line command. A button ends
// the run with its code: the line types 1 to 9 and 11 to 17, 0 clear all, 10 clear from here down, 50 clear
// from here up, 101 copy, 102 paste, 99 cancel; closing the window any other way answers 99. It changes no
// record: the column applies the code.
//
// A shot's palette (status 1 or 2) is 745 points high and offers every part but the wild track; a wild
// track's (101 or 102) is 572 high with wild track, end line (where off camera stands), take start and end.
// Eye lines only on a speech. Copy while the column's line has parts; else paste once a line was copied.

#include "platform/appkit/WindowController.h"

#include <QDialog>
#include <QHash>
#include <QPointF>
#include <QTextEdit>
#include <memory>

class CameraLineSelectorWindowController;
class CameraLineViewController;
class Production;
class QLabel;
class QPushButton;
class QScrollArea;
class ScriptPart;

// The palette's script text: read-only; a click places the link spot.
class CameraLineScriptTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit CameraLineScriptTextView(QWidget *parent = nullptr);
    CameraLineSelectorWindowController *myParent = nullptr;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

class CameraLineSelectorWindowController : public QDialog {
    Q_OBJECT
public:
    // initWithWindowNibName:production:cameraLineViewDelegate:scriptPart:status:
    CameraLineSelectorWindowController(std::shared_ptr<Production> production,
                                       CameraLineViewController *cameraLineViewDelegate,
                                       std::shared_ptr<ScriptPart> scriptPart, int status,
                                       QWidget *parent = nullptr);
    ~CameraLineSelectorWindowController() override;

    // Runs the palette through the modal runner; the code of the button pressed, 99 for any other end.
    int runModal();

    QPointF linkPoint() const { return linkPoint_; }
    void setLinkPoint(const QPointF &point);
    // placeHere: the spot at that point of the text view (its own coordinates).
    void placeHere(const QPointF &point);
    void clearPoint();
    // cameraLineSelected: ends the run with the button's code.
    void cameraLineSelected(QPushButton *sender);

    // The buttons of a code: the word button and the picture button.
    QPushButton *textButton(int code) const { return textButtons_.value(code); }
    QPushButton *imageButton(int code) const { return imageButtons_.value(code); }

    QLabel *lblScriptInstruction = nullptr;
    CameraLineScriptTextView *tvScriptPart = nullptr;
    QScrollArea *svScriptPart = nullptr;
    QLabel *tfHere = nullptr;
    QPushButton *cmdClearPoint = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void reject() override;

private:
    void addPair(int code, const char *name, const QString &title, int column, int row);
    void setPairEnabled(int code, bool enabled);
    void setPairHidden(int code, bool hidden);

    std::shared_ptr<Production> production_;
    CameraLineViewController *cameraLineViewDelegate_;
    std::shared_ptr<ScriptPart> scriptPart_;
    QPointF linkPoint_;
    bool isSubView_ = false;
    QHash<int, QPushButton *> textButtons_, imageButtons_;
};
