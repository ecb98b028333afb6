#pragma once

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

// The production's main window: the title with its lock, the episode controls, the three scene lists on the
// tabs of tbScenes with the details table beside the current scenes, the scene buttons, the timecode label
// and the data-sharing boxes. The widgets are the window's outlets; the document drives them.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    QLineEdit *tfTitle = nullptr;
    QLabel *imgTitleLock = nullptr;
    QToolButton *cmdUnlockTitle = nullptr;

    QLabel *lblEpisode = nullptr;
    QComboBox *cmbEpisode = nullptr;
    QToolButton *cmdAddEpisode = nullptr;
    QToolButton *cmdDeleteEpisode = nullptr;

    QTabWidget *tbScenes = nullptr;
    QTableView *tvScenesCurrentScenes = nullptr;
    QTableView *tvDetails = nullptr;
    QTableView *tvScenesPrevious = nullptr;
    QTableView *tvScenesWishList = nullptr;
    // The scene table and the details table of the current scenes, scrolled together.
    QTableView *scrScenes = nullptr;
    QTableView *scrDetails = nullptr;

    QPushButton *cmdScripts = nullptr;
    QToolButton *cmdSceneAdd = nullptr;
    QToolButton *cmdSceneDelete = nullptr;
    QToolButton *cmdSceneRevise = nullptr;
    QToolButton *cmdSceneUp = nullptr;
    QToolButton *cmdSceneDown = nullptr;
    QToolButton *cmdWishDelete = nullptr;

    QLabel *lblTimecode = nullptr;

    QFrame *bxChangesToUpload = nullptr;
    QFrame *bxChangesToDownload = nullptr;
    QPushButton *cmdPublish = nullptr;
    QProgressBar *actProgress = nullptr;
    QLabel *lblBackingUp = nullptr;

    // Sets the label's text in that colour.
    static void setLabelText(QLabel *label, const QString &text, const QColor &color);
};
