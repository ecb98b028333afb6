#pragma once

#include "platform/appkit/WindowController.h"
#include "ui/AlertViewController.h"

#include <QPointer>
#include <memory>

class AddCharacterViewController;
class Character;
class CharacterType;
class Episode;
class Production;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

// Told by the add-character sheet; the presenter dismisses the sheet.
class AddCharacterViewDelegate {
public:
    virtual ~AddCharacterViewDelegate() = default;
    virtual void addCharacterViewWantsToCancel(AddCharacterViewController *sheet) = 0;
    // addCharacterView:wantsToSaveCharacter: (the character is inserted already)
    virtual void addCharacterViewWantsToSaveCharacter(AddCharacterViewController *sheet,
                                                      const std::shared_ptr<Character> &character) = 0;
};

// The sheet that adds one character of a type to a group (the series, an episode, or a single production):
// it proposes the type's next number in the group and refuses empty fields and a number or name the group's
// lists hold already.
class AddCharacterViewController : public ViewController, public AlertViewControllerDelegate {
    Q_OBJECT
public:
    explicit AddCharacterViewController(QObject *parent = nullptr);

    QString guardName() const override { return QStringLiteral("Add Character"); }

    void setDelegate(AddCharacterViewDelegate *delegate) { delegate_ = delegate; }
    void setProduction(std::shared_ptr<Production> production) { production_ = std::move(production); }
    void setCharacterType(std::shared_ptr<CharacterType> type) { characterType_ = std::move(type); }
    // The group: an episode, the series (an episode with no UUID), none in a single production.
    void setEpisode(std::shared_ptr<Episode> episode) { episode_ = std::move(episode); }
    std::shared_ptr<Episode> episode() const { return episode_; }

    // The number the sheet proposes (viewDidLoad).
    QString proposedNumber() const;
    // save: and cancel:
    void save();
    void cancel();
    // The sheet as a dialog, for its presenter to run and dismiss.
    QDialog *dialog();

    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;

    QLabel *lblTitle = nullptr;
    QLineEdit *tfNumber = nullptr;
    QLineEdit *tfName = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    void showMessage(const QString &name, const QString &message, QWidget *anchor);
    bool inUse(bool number, const QString &text);

    AddCharacterViewDelegate *delegate_ = nullptr;
    std::shared_ptr<Production> production_;
    std::shared_ptr<CharacterType> characterType_;
    std::shared_ptr<Episode> episode_;
    QPointer<QDialog> dialog_;
};
