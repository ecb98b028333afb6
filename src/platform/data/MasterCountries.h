#pragma once

#include <QList>
#include <QString>

// The countries a person's address can name (the account window's country list, a master participant's
// masterCountryUUID). Built from the ISO 3166-1 territories Qt knows, each under its English name, sorted by
// name. A country's masterCountryUUID is the same on every machine and in every run, because other
// computers, the service and stored records hold it: the version 5 UUID (RFC 4122, SHA-1) of the name
// "urn:iso:std:iso:3166:-1:" followed by the two-letter code, in the URL namespace
// 6ba7b811-9dad-11d1-80b4-00c04fd430c8, written in upper case without braces.
struct MasterCountry {
    QString countryName;
    QString masterCountryUUID;
    QString isoCode;
};

const QList<MasterCountry> &masterCountries();
// The masterCountryUUID of a two-letter ISO 3166-1 code (any letter case); empty for anything else.
QString masterCountryUUIDForCode(const QString &isoCode);
