#pragma once

#include "platform/data/Record.h"
#include "reports/ReportPageFrame.h"

#include <QStringList>
#include <memory>

class CompleteClip;
class Scene;

// The editor's log of one scene: every clip of the scene's slates in face-sheet order, one line each with
// slate, take, camera, roll, sound roll, status, running time and comments, on pages of the print
// information's paper.
class ReportEditorLog : public ReportPageFrame {
public:
    // initWithProduction:scene:printInfo:
    ReportEditorLog(std::shared_ptr<Production> production, std::shared_ptr<Scene> scene,
                    const PrintInfo &printInfo);
    ~ReportEditorLog() override;

    // The cells of each line, in column order.
    const QList<QStringList> &lines() const { return lines_; }
    static const QStringList &columnTitles();

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    void addHeaderForPage(ReportLayoutPass &pass, int page);
    qreal columnX(int column) const;

    std::shared_ptr<Scene> scene_;
    QList<QStringList> lines_;
};
