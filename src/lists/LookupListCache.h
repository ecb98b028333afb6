#pragma once

#include "platform/data/Record.h"
#include "platform/data/RecordQueries.h"

#include <memory>

// A window's cache of one lookup list (shot looks, f-stops, ISOs ...): the list's records handed back and
// fetched again, ordered by title (byTitle) or by their sort order, with a blank first item where the cells
// offer "none".
template <class T, class Retain>
void refreshLookupList(RecordList<T> &list, Retain retain, bool blank, bool byTitle)
{
    releaseRecords(list, false);
    list.clear();
    retain(list);
    if (byTitle)
        sortRecords(list, sortByTitle<T>);
    else
        sortRecords(list, sortBySortOrder<T>);
    if (blank)
        list.prepend(std::make_shared<T>());
}
