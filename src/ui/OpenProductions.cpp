/*
 * Keeps one lookup function for the whole process, replaced through setLookup(); isOpen() asks it
 * and answers false while it is empty.
 */
#include "ui/OpenProductions.h"

namespace {

std::function<bool(const QString &)> &lookup()
{
    static std::function<bool(const QString &)> open;
    return open;
}

} // namespace

namespace OpenProductions {

void setLookup(std::function<bool(const QString &path)> open)
{
    lookup() = std::move(open);
}

bool isOpen(const QString &path)
{
    return lookup() && lookup()(path);
}

} // namespace OpenProductions
