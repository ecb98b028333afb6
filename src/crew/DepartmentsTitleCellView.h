#pragma once

#include <QWidget>

#include <memory>

class DepartmentParticipantTitle;
class MasterDepartmentParticipantTitle;
class QLabel;
class QLineEdit;
class DepartmentsTitleCellView;

class DepartmentsTitleCellDelegate {
public:
    virtual ~DepartmentsTitleCellDelegate() = default;
    virtual void departmentsTitleCellWantsToEditTitle(DepartmentsTitleCellView *cell) = 0;
};

// One row of the titles list: the title, and the call-sheet header image when the title is included in
// report headers. The list keeps the mouse, as for department rows.
class DepartmentsTitleCellView : public QWidget {
    Q_OBJECT
public:
    explicit DepartmentsTitleCellView(QWidget *parent = nullptr);

    std::shared_ptr<DepartmentParticipantTitle> departmentParticipantTitle() const { return title_; }
    void setDepartmentParticipantTitle(std::shared_ptr<DepartmentParticipantTitle> title);
    std::shared_ptr<MasterDepartmentParticipantTitle> masterDepartmentParticipantTitle() const
    {
        return masterTitle_;
    }
    void setMasterDepartmentParticipantTitle(std::shared_ptr<MasterDepartmentParticipantTitle> title);
    // editTitle: tells the delegate that the cell's record is to be edited.
    void editTitle();
    DepartmentsTitleCellDelegate *delegate() const { return delegate_; }
    void setDelegate(DepartmentsTitleCellDelegate *delegate) { delegate_ = delegate; }

    QLineEdit *tfTitle = nullptr;
    QLabel *imgCallSheetHeader = nullptr;

private:
    // Shows the title; the image shows for flag 1, hides for 0, and stays as it was for any other value.
    void showTitle(const QString &title, qint64 includeInReportHeaderFlag);

    std::shared_ptr<DepartmentParticipantTitle> title_;
    std::shared_ptr<MasterDepartmentParticipantTitle> masterTitle_;
    DepartmentsTitleCellDelegate *delegate_ = nullptr;
};
