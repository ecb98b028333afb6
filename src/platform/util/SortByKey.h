#pragma once

#include <QList>

#include <algorithm>
#include <numeric>
#include <type_traits>
#include <utility>
#include <vector>

// Puts the list in the order of a key worked out once an item rather than once a comparison (a tuple of
// several compares them in turn); items of equal keys keep their order.
template <class T, class KeyOf> void sortByKey(QList<T> &list, KeyOf keyOf)
{
    using Key = std::decay_t<decltype(keyOf(std::as_const(list).front()))>;
    std::vector<Key> keys;
    keys.reserve(size_t(list.size()));
    for (const T &item : std::as_const(list))
        keys.push_back(keyOf(item));
    // The places are sorted, not the keys: a key may be wide.
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[size_t(a)] < keys[size_t(b)]; });
    QList<T> sorted;
    sorted.reserve(list.size());
    for (const qsizetype i : order)
        sorted << std::move(list[i]);
    list = std::move(sorted);
}
