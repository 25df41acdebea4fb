#pragma once

#include "host/peer/phone.h"

namespace host {

/// The signed-in user's id.
std::string MyUserId(Phone& phone);

/// Whether a zone page of that user is open on this phone, under others or not; a zone page that
/// names nobody is the signed-in user's.
bool ShowsZoneOf(Phone& phone, const std::string& userId);

/// A user as "FriendService" lists them, or null if there is no such user. The signed-in one is
/// made from the sample "account", and the others are those of "users".
Json UserRecord(Phone& phone, const std::string& userId);

/// What the phone calls that user: their nickname, or their id if it has none or knows no such
/// user.
std::string NameOf(Phone& phone, const std::string& userId);

/// `json` with each text that names a file of the pack, "host/...", turned into its web address.
Json WithAddresses(Phone& phone, Json json);

}  // namespace host
