#pragma once

// The device's record of the signed-in loyalty member: the table `myUsers` (`id` INTEGER PRIMARY
// KEY, `idAlpha`) of `AdelyaUsers.sqlite` in the documents directory. Only the member's identifier
// at the service is kept; the e-mail and card number typed at sign-in never are.
//
// A save inserts a row and deletes none; a read takes the row with the highest `id`, so the member
// saved last wins; dropping the table is the sign-out. Every read and save creates the table when it
// is missing. Each step opens the file, works and closes it again, with bound values only.
//
// Two keys of the session mirror the stored member: `isUserConnected` (true while a member is
// stored) and `userAdelyaIdAlpha` (that member's idAlpha, empty while signed out). Every read and
// every sign-out sets both.

#include <string>

#include "app/AppContext.h"
#include "app/store/Table.h"
#include "platform/store/DbTypes.h"

namespace app {

inline constexpr const char* kAdelyaUsersFile = "AdelyaUsers.sqlite";
// The table `myUsers`: the member's `idAlpha`, with no key, so that every save inserts a row.
extern const Table kAdelyaUsersTable;

// Reads the stored member into the two keys; true when one is stored. A file that cannot be read
// counts as no member.
bool loadAdelyaUser(AppContext& ctx);
// Stores the member (the keys follow on the next loadAdelyaUser).
platform::DbStatus saveAdelyaUser(AppContext& ctx, const std::string& idAlpha);
// The sign-out: drops `myUsers`, sets `isUserConnected` to false and empties `userAdelyaIdAlpha`.
// The keys are cleared even when the file cannot be written; false then.
bool removeUserID(AppContext& ctx);

}  // namespace app
