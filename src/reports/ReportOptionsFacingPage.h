#pragma once

#include "ui/MinimalWindowController.h"

#include <QList>
#include <QStringList>
#include <memory>

class Production;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The options of the facing pages and of the detailed editor's log, kept as one option string each in the
// production's settings: the report title, then switches 1 to 27 ("0" or "1"), all separated by "|".
inline const QString KORVANEReportOptionsFacingPages = QStringLiteral("KORVANEReportOptionsFacingPages");
inline const QString KORVANEReportDetailedEditorsLog = QStringLiteral("KORVANEReportDetailedEditorsLog");

// The options sheet of one of those reports: report 1 the facing pages, report 2 the detailed editor's log.
// Run modally by the production's menu; Save stores the string, Cancel and the close button store nothing.
class ReportOptionsFacingPage : public MinimalContentViewController {
    Q_OBJECT
public:
    explicit ReportOptionsFacingPage(QObject *parent = nullptr);

    // The title a report of these options takes when its title box is left empty.
    static QString defaultReportTitle() { return QStringLiteral("SCRIPT FACING PAGE"); }
    // The setting key of report 1 or 2 (empty for any other).
    static QString settingKeyForReport(int report);

    // configureForProduction:report:
    // Titles the window after the production and the report, brings a stored string of the older 27-part
    // form up to 28 parts (stored at once), and shows its title and switches. A missing or short string
    // shows the switches it lacks off.
    void configureForProduction(const std::shared_ptr<Production> &production, int report);
    int report() const { return report_; }

    // save: — stores the title and the switches; a title holding "|" would shift the switches, so it is
    // refused with a message and nothing is stored.
    void save(QObject *sender = nullptr);
    // cancel: — ends the sheet; nothing is stored.
    void cancel(QObject *sender = nullptr);
    // windowShouldClose
    bool windowShouldClose() const { return true; }

    // The check box tagged `tag` (1 to 27).
    QCheckBox *checkBoxWithTag(int tag) const;

    QLabel *lblHeading = nullptr;
    QLineEdit *tfReportTitle = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadView() override;

private:
    void endSheet(int result);

    int report_ = 0;
    QList<QCheckBox *> checkBoxes_; // tags 1 to 27, in order
};
