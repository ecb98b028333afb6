#pragma once

#include "platform/appkit/WindowController.h"

#include <QString>
#include <memory>

class Production;
class QDialog;
class QLabel;

// The content of a window whose own layout is still to come: it names the window and shows which list or
// record it works on. A list content shows the list it was told to manage (the production's or the master
// one) and counts the times it was asked to refresh.
class MinimalContentViewController : public ViewController {
    Q_OBJECT
public:
    explicit MinimalContentViewController(const QString &name, QObject *parent = nullptr);

    void setProduction(std::shared_ptr<Production> production) { production_ = std::move(production); }
    std::shared_ptr<Production> production() const { return production_; }
    // Works on the master list (true) or the production's own (false).
    void setManagingMaster(bool master);
    bool managingMaster() const { return managingMaster_; }
    // Shows the record or list the window works on, in a line of text.
    void setSubject(const QString &subject);
    QString subject() const { return subject_; }
    // Reloads the window from its source; a content of its own reloads its own list.
    virtual void refreshView();
    int refreshCount() const { return refreshCount_; }

    QLabel *lblSubject = nullptr;

protected:
    QWidget *loadView() override;

private:
    void showSubject();

    QString name_;
    QString subject_;
    std::shared_ptr<Production> production_;
    bool managingMaster_ = false;
    int refreshCount_ = 0;
};

// A window whose content is a MinimalContentViewController, in a dialog so that it can also run modally; a
// modal run ends when the window is asked to close.
class MinimalWindowController : public WindowController {
    Q_OBJECT
public:
    // The window takes `content` (a MinimalContentViewController of its name when null).
    MinimalWindowController(const QString &windowNibName, const QString &title,
                            MinimalContentViewController *content = nullptr, QObject *parent = nullptr);

    MinimalContentViewController *contentViewController() const { return content_; }
    QDialog *dialog();
    // Runs the window modally through the modal runner until it is asked to close; returns the run's result.
    int runModal();

protected:
    QWidget *loadWindow() override;
    void windowWillClose() override;

private:
    MinimalContentViewController *content_;
    QString title_;
    bool runningModally_ = false;
};
