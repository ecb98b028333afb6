#pragma once

#include "breakdown/NewCharactersViewDelegate.h"
#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

#include <memory>

class Character;
class Episode;
class QPushButton;
class QTableWidget;

// The content of the "Configure Characters" window: one row per character the import brought, each marked as
// a series character or one of the imported episode, and the Done button.
class NewCharactersViewController : public ViewController {
    Q_OBJECT
public:
    explicit NewCharactersViewController(QObject *parent = nullptr);

    NewCharactersViewDelegate *delegate() const { return delegate_; }
    void setDelegate(NewCharactersViewDelegate *delegate) { delegate_ = delegate; }

    // displayCharacters:forEpisode:
    void displayCharactersForEpisode(const RecordList<Character> &characters,
                                     std::shared_ptr<Episode> episode);
    const RecordList<Character> &characters() const { return characters_; }
    std::shared_ptr<Episode> episode() const { return episode_; }

    int numberOfRowsInTableView() const { return int(characters_.size()); }

    QTableWidget *tvCharacters = nullptr;
    QPushButton *cmdDone = nullptr;

public Q_SLOTS:
    void done();

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    void reloadData();

    NewCharactersViewDelegate *delegate_ = nullptr;
    RecordList<Character> characters_;
    std::shared_ptr<Episode> episode_;
};

// The "Configure Characters" window; its content is a NewCharactersViewController.
class NewCharactersWindowController : public WindowController {
    Q_OBJECT
public:
    explicit NewCharactersWindowController(QObject *parent = nullptr);
    NewCharactersViewController *contentViewController() const { return content_; }

protected:
    QWidget *loadWindow() override;

private:
    NewCharactersViewController *content_;
};
