#pragma once

#include <QSizeF>
#include <QString>
#include <memory>

class MasterReportSetting;

// The printer settings kept per report in the master database. Finds the user's setting of that report
// (making it when missing), makes its page set-up the shared one, set to save the job to `fileName`, and when
// `askUser` shows the page layout panel with the stored paper and the margins beside it (inches). On OK, or
// without asking, keeps the page set-up and the margins in the setting and returns it; answers nothing when
// the panel is cancelled (nothing more is stored; the shared page set-up stays the report's: a caller that
// wants its own back keeps it before the call). A setting whose stored page set-up cannot be read back is
// given the shared one of the moment and keeps what the user confirms: there is only ever one setting of a
// report. A setting made here proposes `paper` (points, upright) when it is given: the paper the production
// prints on, rather than the page set-up's A4.
// masterReportSettingForReport:toFileName:askUser:
std::shared_ptr<MasterReportSetting> masterReportSettingForReportToFileNameAskUser(const QString &reportName,
                                                                                   const QString &fileName,
                                                                                   bool askUser,
                                                                                   const QSizeF &paper = {});
// masterReportSettingForReport:toFileName: (always asks)
std::shared_ptr<MasterReportSetting> masterReportSettingForReportToFileName(const QString &reportName,
                                                                            const QString &fileName,
                                                                            const QSizeF &paper = {});
