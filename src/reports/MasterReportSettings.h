#pragma once

#include <QString>
#include <memory>

class MasterReportSetting;

// The printer settings kept per report in the master database. Fetches the user's setting of that report
// (making it when missing), shows the page layout panel with its stored paper and margins, and on OK keeps
// what the user chose in the setting and makes it the shared page set-up, saving the job to `fileName`.
// Answers nothing when the panel is cancelled (the shared page set-up is left as it was).
// masterReportSettingForReport:toFileName:
std::shared_ptr<MasterReportSetting> masterReportSettingForReportToFileName(const QString &reportName,
                                                                            const QString &fileName);
