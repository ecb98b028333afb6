#pragma once

#include <QString>

#include <optional>

// Whether the signed-in account's e-mail address is proven. The scheduling service sends a verification
// code to the address when the account is made and whenever the address changes; until the code comes back
// (through the account window) no production the account was invited to under that address is listed or
// given to it.
namespace EmailAddressProof {

struct Status {
    bool proven = false;
    QString address;
};

// The signed-in account's status (its user UUID and device from the user defaults), or nothing when the
// service did not tell.
std::optional<Status> signedInStatus(const QString &userUUID);

// What the user reads when the address is not proven: why invitations do not show, and how to prove it.
QString unprovenNotice(const QString &address);

} // namespace EmailAddressProof
