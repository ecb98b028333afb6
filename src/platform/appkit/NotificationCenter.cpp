#include "platform/appkit/NotificationCenter.h"

#include <algorithm>

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject *owner, const QString &name, Callback callback)
{
    if (!owner || !callback)
        return;
    const bool known = std::any_of(observers_.begin(), observers_.end(),
                                   [owner](const Observer &o) { return o.owner == owner; });
    observers_.push_back(Observer{nextId_++, owner, name, std::move(callback)});
    if (!known)
        QObject::connect(owner, &QObject::destroyed, [this, owner] { forget(owner); });
}

void NotificationCenter::forget(QObject *owner)
{
    // The QPointer is already null while the owner is destroyed, so dead entries are swept by that too.
    observers_.erase(
        std::remove_if(observers_.begin(), observers_.end(),
                       [owner](const Observer &o) { return o.owner.isNull() || o.owner == owner; }),
        observers_.end());
}

void NotificationCenter::removeObserver(QObject *owner)
{
    forget(owner);
}

void NotificationCenter::removeObserver(QObject *owner, const QString &name)
{
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const Observer &o) { return o.owner == owner && o.name == name; }),
                     observers_.end());
}

void NotificationCenter::post(const QString &name, std::any object, const QVariantMap &userInfo)
{
    post(Notification{name, std::move(object), userInfo});
}

void NotificationCenter::post(const Notification &notification)
{
    // Observers may add or remove observers (or be destroyed) while being told; take the ids first and look
    // each one up again before calling it.
    std::vector<quint64> ids;
    for (const Observer &o : observers_)
        if (o.name == notification.name && !o.owner.isNull())
            ids.push_back(o.id);
    for (quint64 id : ids) {
        auto it = std::find_if(observers_.begin(), observers_.end(),
                               [id](const Observer &o) { return o.id == id; });
        if (it == observers_.end() || it->owner.isNull())
            continue;
        Callback callback = it->callback; // the entry may go while it runs
        callback(notification);
    }
}

int NotificationCenter::observerCount(const QString &name) const
{
    return int(std::count_if(observers_.begin(), observers_.end(),
                             [&](const Observer &o) { return o.name == name && !o.owner.isNull(); }));
}
