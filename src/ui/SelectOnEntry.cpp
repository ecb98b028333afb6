#include "ui/SelectOnEntry.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

class EntryFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Back from a menu or another window the field keeps its selection and cursor.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        // After the click that gave the focus has placed the cursor.
        QPointer<QLineEdit> field = qobject_cast<QLineEdit *>(watched);
        QTimer::singleShot(0, field, [field] {
            if (field && field->hasFocus())
                field->selectAll();
        });
        return false;
    }
};

} // namespace

namespace SelectOnEntry {

void install(QLineEdit *field)
{
    if (field)
        field->installEventFilter(new EntryFilter(field));
}

} // namespace SelectOnEntry
