#pragma once

// Holding a record outside the retain… calls of Production.
//
// A record counts its holders (userCount) so that the file can forget rows nobody holds. The retain… calls
// raise the count of each record they hand out and the release… calls lower it again. Two helpers here do
// the same for a record the caller has in hand:
//
//  - Retained<T> holds one record for as long as it lives: it raises the count when it takes the record and
//    lowers it when it lets the record go (on reset, on assignment, at scope exit). It moves, never copies.
//  - appendHeld(list, record) adds a record the caller made (or found) to a list that is given back later
//  with
//    the matching release… call, counted as a retained record is.

#include "platform/data/Record.h"

#include <algorithm>
#include <memory>
#include <utility>

// One hold on a record, given back when it goes.
template <class T> class Retained {
public:
    Retained() = default;
    explicit Retained(std::shared_ptr<T> record) : record_(std::move(record)) { take(); }
    Retained(const Retained &) = delete;
    Retained &operator=(const Retained &) = delete;
    Retained(Retained &&other) noexcept : record_(std::move(other.record_)) {}
    Retained &operator=(Retained &&other) noexcept
    {
        if (this != &other) {
            giveBack();
            record_ = std::move(other.record_);
        }
        return *this;
    }
    ~Retained() { giveBack(); }

    // Holds `record` in place of the one held (the same record stays held once).
    void reset(std::shared_ptr<T> record = nullptr)
    {
        if (record == record_)
            return;
        giveBack();
        record_ = std::move(record);
        take();
    }

    const std::shared_ptr<T> &get() const { return record_; }
    T *operator->() const { return record_.get(); }
    T &operator*() const { return *record_; }
    explicit operator bool() const { return bool(record_); }

private:
    void take()
    {
        if (record_)
            record_->setUserCount(record_->userCount() + 1);
    }
    void giveBack()
    {
        if (record_)
            record_->setUserCount(std::max(0, record_->userCount() - 1));
        record_.reset();
    }

    std::shared_ptr<T> record_;
};

// Raises the hold count of `record` by `holds` (a record kept in that many lists that are each given back).
template <class T> void holdRecord(const std::shared_ptr<T> &record, int holds = 1)
{
    if (record)
        record->setUserCount(record->userCount() + holds);
}

// Lowers the hold count of `record` by one, for a record held by holdRecord and let go alone.
template <class T> void giveBackRecord(const std::shared_ptr<T> &record)
{
    if (record)
        record->setUserCount(std::max(0, record->userCount() - 1));
}

// Appends `record` to `list` held once, as a retain… call appends the records it reads.
template <class T, class R> void appendHeld(RecordList<T> &list, const std::shared_ptr<R> &record)
{
    holdRecord(record);
    list.append(record);
}
