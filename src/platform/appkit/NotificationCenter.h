#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <any>
#include <functional>
#include <vector>

// A posted notification: its name, the object it is about (any value, often a record's shared_ptr) and its
// user-info dictionary.
struct Notification {
    QString name;
    std::any object;
    QVariantMap userInfo;

    // The object as T, or a default T when it is something else.
    template <typename T> T objectAs() const
    {
        if (const T *p = std::any_cast<T>(&object))
            return *p;
        return T{};
    }
};

// Program-wide notifications. Delivery is synchronous, on the posting thread, in the order observers were
// added. An observer is tied to an owner and is dropped when the owner is destroyed or removed.
class NotificationCenter {
public:
    using Callback = std::function<void(const Notification &)>;

    static NotificationCenter &defaultCenter();

    void addObserver(QObject *owner, const QString &name, Callback callback);
    void removeObserver(QObject *owner);
    void removeObserver(QObject *owner, const QString &name);

    void post(const QString &name, std::any object = {}, const QVariantMap &userInfo = {});
    void post(const Notification &notification);

    int observerCount(const QString &name) const;

private:
    struct Observer {
        quint64 id;
        QPointer<QObject> owner;
        QString name;
        Callback callback;
    };
    void forget(QObject *owner);

    std::vector<Observer> observers_;
    quint64 nextId_ = 1;
};
