#pragma once

// The report layout designer: the layouts of a type (breakdown rows or take rows) of the production or of
// the master list; a palette of the type's field chips, dragged onto a page-wide canvas, moved, widened and
// dragged off again; the layout's title and the reports that print with it; Save, Copy, Delete and Cancel.

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "platform/util/ViewResponder.h"
#include "ui/AlertViewController.h"
#include "ui/ProductionDocument.h"

#include <QPointer>
#include <memory>

class KorvaneReport;
class KorvaneReportStyle;
class KorvaneReportStyleField;
class MasterKorvaneReport;
class MasterKorvaneReportStyle;
class MasterKorvaneReportStyleField;
struct Notification;
class Production;

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;
class ReportLayoutField;
class ReportLayoutViewResponder;

class ReportStylesViewController : public ViewController,
                                   public AlertViewControllerDelegate,
                                   public ViewResponderDelegate {
    Q_OBJECT
public:
    explicit ReportStylesViewController(QObject *parent = nullptr);
    ~ReportStylesViewController() override;

    QString guardName() const override { return QStringLiteral("Report Layouts"); }

    // The window's document (none in master mode) and its production.
    ProductionDocument *document() const { return document_; }
    void setDocument(ProductionDocument *document) { document_ = document; }
    std::shared_ptr<Production> production() const;

    bool managingMasterReportStyles() const { return managingMasterReportStyles_; }
    void setManagingMasterReportStyles(bool master) { managingMasterReportStyles_ = master; }

    // Whether the window may close: with unsaved changes the user is asked (Save, Don't Save, Cancel).
    bool windowShouldClose();
    void cleanHouse();
    // loadReportStyles:
    void loadReportStyles();
    void loadReports();
    void refreshView();
    // refreshViewWithWindowSizeReset:
    void refreshViewWithWindowSizeReset(bool reset);
    void initializeUsedFields();
    void buildAllBreakdownFields();
    void buildAllCompleteClipFields();

    // Button actions.
    void addStyle();
    void deleteStyle();
    void saveToMasterChanged();
    void copy();
    void save();
    void cancel();

    void viewResponderMouseDown(ViewResponder *view, QMouseEvent *event) override;
    void viewResponderMouseDragged(ViewResponder *view, QMouseEvent *event) override;
    void viewResponderMouseUp(ViewResponder *view, QMouseEvent *event) override;
    void viewResponderMouseMoved(ViewResponder *view, QMouseEvent *event) override;
    // stripFieldDraggedOut: / stripFieldReleased:
    void stripFieldDraggedOut(const Notification &notification);
    void stripFieldReleased(const Notification &notification);
    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;
    // reportSelectedChanged: (the row of the ticked check box)
    void reportSelectedChanged(int row, bool checked);

    std::shared_ptr<KorvaneReportStyle> selectedKorvaneReportStyle() const
    {
        return selectedKorvaneReportStyle_;
    }
    void setSelectedKorvaneReportStyle(std::shared_ptr<KorvaneReportStyle> style);
    std::shared_ptr<MasterKorvaneReportStyle> selectedMasterKorvaneReportStyle() const
    {
        return selectedMasterKorvaneReportStyle_;
    }
    void setSelectedMasterKorvaneReportStyle(std::shared_ptr<MasterKorvaneReportStyle> style);

    // The layouts of the combo (numberOfItemsInComboBox:, comboBox:objectValueForItemAtIndex:,
    // comboBox:indexOfItemWithStringValue:).
    int numberOfSavedStyles() const;
    QString savedStyleTitleAt(int index) const;
    int indexOfSavedStyleWithTitle(const QString &title) const;

    // What the designer holds, for its window and its tests.
    const QList<QPointer<ReportLayoutField>> &allFields() const { return allFields_; }
    const QList<QPointer<ReportLayoutField>> &availableFields() const { return availableFields_; }
    const QList<QPointer<ReportLayoutField>> &usedFields() const { return usedFields_; }
    QWidget *contentView() const { return contentView_; }
    // The window holding the view (its size is what the layout's width follows).
    QWidget *windowWidget() const;
    // Sets the window's size and lays the view out at once.
    void setWindowSize(int width, int height);

    QLabel *lblHeading = nullptr;
    QComboBox *cmbReportType = nullptr;
    QComboBox *cmbSavedStyles = nullptr;
    QCheckBox *chkSaveToMaster = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdCopy = nullptr;
    QFrame *vStyle = nullptr;
    QWidget *vStyleCover = nullptr;
    QLineEdit *tfTitle = nullptr;
    QScrollArea *scrFields = nullptr;
    ReportLayoutViewResponder *vLayout = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdSave = nullptr;
    QTableWidget *tvReports = nullptr;
    // Under the reports: which printouts the open layout changes once saved.
    QLabel *lblReportsChanged = nullptr;
    QLabel *lblLayoutWidth = nullptr;

    // The window is this much wider and taller than the canvas.
    static constexpr int WindowOverCanvasWidth = 311;
    static constexpr int WindowOverCanvasHeight = 588;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutSubviews();
    void writeLayoutWidth();
    void reloadSavedStyles();
    void reloadReportRows();
    void showReportsChanged();
    void savedStyleChosen(int index);
    void reportTypeChosen();
    void markLayoutChanged();
    bool openLayoutLocked() const;
    // Whether the strip holds a field, and whether a report is ticked to print with the open layout.
    bool layoutHasFields() const;
    bool anyReportTicked() const;
    QString openLayoutUUID() const;
    void clearCanvas();
    // The rest of opening a layout: the chips of its fields (type, alignment) leave the palette for the
    // canvas, the window takes the layout's size, the reports are loaded.
    void finishOpening(const QList<std::pair<qint64, qint64>> &placed, bool takeAlignment);
    void dropFields();
    void showAlert(QWidget *anchor, const QString &name, const QString &title, const QString &message,
                   const QString &button1, const QString &button2, int noButtonAction, bool critical);
    // Selects the layout in the combo without reopening it.
    void selectSavedStyleQuietly(const QString &uuid);
    // After a failed write: the designer reads the layouts again.
    void reloadAfterFailure();
    void saveProduction();
    void saveMaster();
    void copyProduction();
    void copyMaster();
    void deleteOpenLayout();
    int reportType() const;
    bool ownsCanvas(const Notification &notification) const;

    QPointer<ProductionDocument> document_;
    bool managingMasterReportStyles_ = false;
    RecordList<KorvaneReportStyle> reportStyles_;
    RecordList<MasterKorvaneReportStyle> masterReportStyles_;
    QList<QPointer<ReportLayoutField>> allFields_;
    QList<QPointer<ReportLayoutField>> availableFields_;
    QList<QPointer<ReportLayoutField>> usedFields_;
    QPointer<ViewResponder> contentView_;
    std::shared_ptr<KorvaneReportStyle> selectedKorvaneReportStyle_;
    RecordList<KorvaneReportStyleField> reportStyleFields_;
    std::shared_ptr<MasterKorvaneReportStyle> selectedMasterKorvaneReportStyle_;
    RecordList<MasterKorvaneReportStyleField> masterReportStyleFields_;
    RecordList<KorvaneReport> reports_;
    RecordList<MasterKorvaneReport> masterReports_;
    QPointer<AlertViewController> popover_;
    bool skipIt_ = false;
    bool closingAfterSave_ = false;
};
