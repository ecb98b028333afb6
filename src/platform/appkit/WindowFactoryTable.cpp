/*
 * Maps (storyboard, identifier) pairs to factories in one hash shared by the whole process.
 */
#include "platform/appkit/WindowFactoryTable.h"

#include <QHash>
#include <QPair>

namespace WindowFactoryTable {
namespace {
QHash<QPair<QString, QString>, Factory> &table()
{
    // Built on first use, so a factory can be registered during static initialization.
    static QHash<QPair<QString, QString>, Factory> factories;
    return factories;
}
} // namespace

void registerFactory(const QString &storyboard, const QString &identifier, Factory factory)
{
    table().insert({storyboard, identifier}, std::move(factory));
}

Factory factory(const QString &storyboard, const QString &identifier)
{
    return table().value({storyboard, identifier});
}

WindowController *instantiateController(const QString &storyboard, const QString &identifier)
{
    const Factory make = factory(storyboard, identifier);
    // An unknown pair yields an empty function, and calling one would throw.
    return make ? make() : nullptr;
}
} // namespace WindowFactoryTable
