/*
 * Lists characters in a one-column table, one NewCharacterCellView per row, inside a dialog.
 * displayCharactersForEpisode stores the records with their episode and rebuilds the rows; from
 * then on the row widgets edit and save the characters themselves. Done therefore carries no data
 * and only tells the delegate, which has to close the window itself. The window controller creates
 * the content controller first and asks for its view when the dialog is built.
 */
#include "breakdown/NewCharactersViewController.h"

#include "breakdown/NewCharacterCellView.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/Episode.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

NewCharactersViewController::NewCharactersViewController(QObject *parent)
    : ViewController(QStringLiteral("NewCharacters"), parent)
{
}

QWidget *NewCharactersViewController::loadView()
{
    auto *view = new QWidget;
    tvCharacters = new QTableWidget(0, 1, view);
    tvCharacters->setObjectName(QStringLiteral("tvCharacters"));
    tvCharacters->horizontalHeader()->hide();
    tvCharacters->verticalHeader()->hide();
    tvCharacters->horizontalHeader()->setStretchLastSection(true);
    tvCharacters->verticalHeader()->setDefaultSectionSize(32);
    tvCharacters->setSelectionMode(QAbstractItemView::NoSelection);
    cmdDone = new QPushButton(tr("Done"), view);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    cmdDone->setDefault(true);
    connect(cmdDone, &QPushButton::clicked, this, &NewCharactersViewController::done);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdDone);
    auto *layout = new QVBoxLayout(view);
    layout->addWidget(tvCharacters, 1);
    layout->addLayout(buttons);
    return view;
}

void NewCharactersViewController::viewDidLoad()
{
    QWidget *v = view();
    // A plain child widget doesn't paint its Window colour by itself; without this the palette set
    // below would have no visible effect.
    v->setAutoFillBackground(true);
    QPalette palette = v->palette();
    palette.setColor(QPalette::Window, namedColor(QStringLiteral("windowColor")));
    v->setPalette(palette);
}

void NewCharactersViewController::displayCharactersForEpisode(const RecordList<Character> &characters,
                                                              std::shared_ptr<Episode> episode)
{
    characters_ = characters;
    episode_ = std::move(episode);
    reloadData();
}

void NewCharactersViewController::reloadData()
{
    // Asking for the view builds it if need be. tvCharacters is null until loadView has run, and
    // displayCharactersForEpisode may be called before the window is shown.
    view();
    tvCharacters->clearContents();
    tvCharacters->setRowCount(numberOfRowsInTableView());
    for (int row = 0; row < numberOfRowsInTableView(); ++row) {
        auto *cell = new NewCharacterCellView;
        cell->setObjectName(QStringLiteral("CharacterCell"));
        cell->setEpisode(episode_);
        cell->setCharacter(characters_.at(row));
        // The table takes ownership of the cell widget, which is why it is created without a
        // parent and never deleted here.
        tvCharacters->setCellWidget(row, 0, cell);
    }
}

void NewCharactersViewController::done()
{
    if (delegate_)
        delegate_->newCharactersViewIsDone(this);
}

NewCharactersWindowController::NewCharactersWindowController(QObject *parent)
    : WindowController(QStringLiteral("newCharactersWindowController"), parent),
      content_(new NewCharactersViewController(this))
{
}

QWidget *NewCharactersWindowController::loadWindow()
{
    auto *dialog = new QDialog;
    dialog->setWindowTitle(tr("Configure Characters"));
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the view a child of the dialog, so the view's lifetime is tied to the
    // dialog from here on.
    layout->addWidget(content_->view());
    dialog->resize(420, 320);
    return dialog;
}
