#pragma once

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabBar;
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
    // Under the scene numbers, as tall as the details' scroll bar while the details scroll sideways, so that
    // both tables show the same rows.
    QWidget *vScenesFoot = nullptr;

    QPushButton *cmdScripts = nullptr;
    QToolButton *cmdSceneAdd = nullptr;
    QToolButton *cmdSceneDelete = nullptr;
    QToolButton *cmdSceneRevise = nullptr;
    QToolButton *cmdSceneUp = nullptr;
    QToolButton *cmdSceneDown = nullptr;
    QToolButton *cmdWishDelete = nullptr;
    QToolButton *cmdWishAdd = nullptr;
    QToolButton *cmdAddPlaceholder = nullptr;
    QToolButton *cmdMakeCurrent = nullptr;

    // The searches of the current scenes: in the scenes' fields, and in their script text.
    QLineEdit *tfSearchScenes = nullptr;
    QLineEdit *tfSearchScript = nullptr;

    // The statistics panel: which totals (segTotals), the figures and their labels.
    QTabBar *segTotals = nullptr;
    QLineEdit *tfScenes = nullptr;
    QLineEdit *tfCredited = nullptr;
    QLineEdit *tfRemaining = nullptr;
    QLineEdit *tfScriptedEighths = nullptr;
    QLineEdit *tfScriptedPages = nullptr;
    QLineEdit *tfEighthsCredited = nullptr;
    QLineEdit *tfPagesCredited = nullptr;
    QLineEdit *tfRemainingEighths = nullptr;
    QLineEdit *tfRemainingPages = nullptr;
    QLineEdit *tfERT = nullptr;
    QLineEdit *tfART = nullptr;
    QLineEdit *tfVariance = nullptr;
    QLineEdit *tfProjected = nullptr;
    QLineEdit *tfRatio = nullptr;

    QLabel *lblTimecode = nullptr;

    QFrame *bxChangesToUpload = nullptr;
    QFrame *bxChangesToDownload = nullptr;
    QPushButton *cmdPublish = nullptr;
    QProgressBar *actProgress = nullptr;
    QLabel *lblBackingUp = nullptr;
    // When the last publication finished; hidden until one has.
    QLabel *lblPublished = nullptr;

    // Sets the label's text in that colour.
    static void setLabelText(QLabel *label, const QString &text, const QColor &color);
};
