/*
 * Turns Qt's list of territories into the country list, once per run, and derives a country's UUID
 * from its code. masterCountries() passes each territory code through isCountryCode, takes the
 * UUID from masterCountryUUIDForCode and sorts by name, so an entry's UUID equals the one computed
 * from its code alone.
 */
#include "platform/data/MasterCountries.h"

#include <QCollator>
#include <QLocale>
#include <QUuid>

#include <algorithm>

namespace {
const QUuid kUrlNamespace(QStringLiteral("6ba7b811-9dad-11d1-80b4-00c04fd430c8"));

bool isCountryCode(const QString &code)
{
    // An empty code, or a region number such as "419", already fails on its length.
    if (code.size() != 2 || !code.at(0).isUpper() || !code.at(1).isUpper())
        return false;
    // Unions and groups that carry a two-letter code are not countries.
    static const QStringList groups{QStringLiteral("EU"), QStringLiteral("EZ"), QStringLiteral("UN"),
                                    QStringLiteral("QO")};
    return !groups.contains(code);
}
} // namespace

QString masterCountryUUIDForCode(const QString &isoCode)
{
    // Upper-casing comes first so that "us" and "US" hash to the same UUID; the range test then
    // admits ASCII letters only.
    const QString code = isoCode.toUpper();
    if (code.size() != 2 || code.at(0) < QLatin1Char('A') || code.at(0) > QLatin1Char('Z') ||
        code.at(1) < QLatin1Char('A') || code.at(1) > QLatin1Char('Z'))
        return {};
    return QUuid::createUuidV5(kUrlNamespace, QStringLiteral("urn:iso:std:iso:3166:-1:") + code)
        .toString(QUuid::WithoutBraces)
        .toUpper();
}

const QList<MasterCountry> &masterCountries()
{
    static const QList<MasterCountry> countries = [] {
        QList<MasterCountry> list;
        for (int t = 0; t <= int(QLocale::LastTerritory); ++t) {
            const auto territory = QLocale::Territory(t);
            const QString code = QLocale::territoryToCode(territory);
            if (!isCountryCode(code))
                continue;
            list.append({QLocale::territoryToString(territory), masterCountryUUIDForCode(code), code});
        }
        // A fixed English collator keeps the order the same whatever the user's own locale is.
        QCollator collator{QLocale(QLocale::English)};
        std::sort(list.begin(), list.end(), [&collator](const MasterCountry &a, const MasterCountry &b) {
            return collator.compare(a.countryName, b.countryName) < 0;
        });
        return list;
    }();
    return countries;
}
