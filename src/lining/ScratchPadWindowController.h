#pragma once

// The production's scratch pad: free-text notes under topics of the user's choosing, kept in the production
// file. A combo box of the topics, the chosen topic's notes (stored as they are typed), buttons to add,
// delete and print a topic, and an inline form for a new topic's name. Several scratch-pad windows of one
// production may be open; they share its one list of topics and never show the same topic twice.

#include "platform/appkit/WindowController.h"

#include <memory>

class ProductionDocument;
class Production;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ScratchPad;

class ScratchPadWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:delegate:production:
    ScratchPadWindowController(const QString &windowNibName, ProductionDocument *document,
                               std::shared_ptr<Production> production);
    ~ScratchPadWindowController() override;

    QString guardName() const override { return QStringLiteral("Scratch Pad"); }

    // The name of the topic shown; empty when none.
    QString selectedTopic() const;
    // windowTitleForDocumentDisplayName:
    QString windowTitle() const;

    // comboBoxSelectionDidChange: — the topic at that position of the production's list is shown (-1: none);
    // a topic another window shows brings that window forward and this one keeps its choice.
    void chooseTopicAt(int index);
    // textDidChange: — the notes are stored on the shown topic as typed.
    void textDidChange();
    void addTopic();
    void saveNewTopic();
    void cancelNewTopic();
    void deleteTopic();
    void printNotes();

    QLabel *lblTopics = nullptr;
    QComboBox *cmbTopics = nullptr;
    QPushButton *cmdAddTopic = nullptr;
    QPushButton *cmdDeleteTopic = nullptr;
    QPlainTextEdit *txtNotes = nullptr;
    QPushButton *cmdPrint = nullptr;
    QLabel *lblNewTopic = nullptr;
    QLineEdit *tfNewTopic = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadWindow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reloadTopics();
    // Shows the topic record (null: none), with the combo box on it.
    void showTopic(const std::shared_ptr<ScratchPad> &topic);
    // The shown topic went from the production's list (deleted in another window): nothing is shown.
    void topicsChanged();

    ProductionDocument *documentDelegate_;
    std::shared_ptr<Production> production_;
    // the record shown: its text is written to it alone, wherever the list moved it
    std::shared_ptr<ScratchPad> shown_;
    qint64 lastSelectedIndex_ = -1;
    bool filling_ = false;
};
