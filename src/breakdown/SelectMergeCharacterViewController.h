#pragma once

#include "breakdown/CharacterListRows.h"
#include "breakdown/CharactersCharacterCellView.h"
#include "platform/appkit/WindowController.h"
#include "ui/AlertViewController.h"

#include <QPointer>
#include <memory>

class Character;
class CharacterType;
class CharactersTypeCellView;
class Production;
class QDialog;
class QPushButton;
class QStandardItemModel;
class QTableView;
class SelectMergeCharacterViewController;

// Told by the merge picker; the presenter dismisses the sheet.
class SelectMergeCharacterViewDelegate {
public:
    virtual ~SelectMergeCharacterViewDelegate() = default;
    virtual void selectMergeCharacterViewWantsToCancel(SelectMergeCharacterViewController *picker) = 0;
    // selectMergeCharacterView:wantsToSelectCharacter:
    virtual void
    selectMergeCharacterViewWantsToSelectCharacter(SelectMergeCharacterViewController *picker,
                                                   const std::shared_ptr<Character> &character) = 0;
};

// The sheet in which the user picks the character another one is merged into: every character but that one,
// grouped as the characters list groups them; a choice is confirmed before it is handed back.
class SelectMergeCharacterViewController : public ViewController, public AlertViewControllerDelegate {
    Q_OBJECT
public:
    explicit SelectMergeCharacterViewController(QObject *parent = nullptr);
    ~SelectMergeCharacterViewController() override;

    QString guardName() const override { return QStringLiteral("Merge Character"); }

    void setProduction(std::shared_ptr<Production> production) { production_ = std::move(production); }
    void setDelegate(SelectMergeCharacterViewDelegate *delegate) { delegate_ = delegate; }
    void setExceptForCharacter(std::shared_ptr<Character> character)
    {
        exceptForCharacter_ = std::move(character);
    }

    int numberOfRowsInTableView() const { return int(characters_.size()); }
    const CharacterListRow &rowAt(int row) const { return characters_.at(row); }
    QString textOfRow(int row) const;
    bool isGroupRow(int row) const;
    bool shouldSelectRow(int row) const;
    // tableViewSelectionDidChange: asks "Are you sure you want to merge %@ with %@?".
    void tableViewSelectionDidChange();
    void selectRow(int row);
    void cancel();
    QDialog *dialog();

    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;

    QTableView *tvCharacters = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    std::shared_ptr<Production> production_;
    std::shared_ptr<Character> exceptForCharacter_;
    SelectMergeCharacterViewDelegate *delegate_ = nullptr;
    RecordList<CharacterType> characterTypes_;
    QList<CharacterListRow> characters_;
    QList<CharactersCharacterCellView::Labels> labels_;
    QStandardItemModel *model_ = nullptr;
    QPointer<QDialog> dialog_;
};
