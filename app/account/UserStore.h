#pragma once

// The device's record of the app account: `user.sqlite` in the documents directory, two tables.
//
//   myuser  the signed-in account, at most one row: `id` INTEGER PRIMARY KEY, `fbid` (always
//           empty), `nom`, `prenom`, `email`, `triison` ("1": the deal lists keep the followed
//           themes only). Every save drops and recreates it before its one insert. A table made by
//           an older version holds one more, always empty, column `mdp` between `email` and
//           `triison`: rows are read by column name, so both layouts read alike, and the next save
//           writes the six columns. The password is never stored.
//   themes  the themes the server offers the account, one row per theme in the server's order:
//           `id` INTEGER PRIMARY KEY, `id_theme`, `user` ("1" followed, "0" not), `nom` (server
//           text, "@$@" for an apostrophe).
//
// An account is signed in exactly when `myuser` holds a row whose `nom` is not NULL; with several
// rows the last one read counts. Columns other than `id` are untyped, values are bound, and each
// call opens the file for its own statements and closes it before it returns.

#include <optional>
#include <string>
#include <vector>

#include "platform/data/Json.h"
#include "platform/files/Files.h"
#include "platform/store/DbTypes.h"

namespace app {

inline constexpr const char* kUserFile = "user.sqlite";

// One `myuser` row as read (a NULL column reads as empty text, but a NULL `nom` is no account).
struct StoredUser {
    std::string fbid, nom, prenom, email, triison;
};

class UserStore {
  public:
    explicit UserStore(const platform::Files& files) : files_(files) {}

    // The stored account (the table is created when missing); none when there is no row, when the
    // last row's `nom` is NULL, or when the file cannot be read.
    std::optional<StoredUser> account() const;
    // Replaces the table by one holding this account alone, `triison` "0".
    platform::DbStatus saveAccount(const StoredUser& user) const;
    // Sets `triison` in every row (none while signed out); the table is created when missing.
    platform::DbStatus setTriison(const std::string& flag) const;
    // The log-out: `myuser` dropped, `themes` dropped and made again, empty.
    platform::DbStatus forgetAccount() const;

    // ---- themes
    // Rebuilds `themes` from a theme list of the server (a JSON array of {id_theme, user, nom}),
    // in its order; elements that are not objects are skipped. `user` is stored "1" for the
    // number 1 and "0" for anything else, as the fetch counts a theme followed.
    platform::DbStatus replaceThemes(const platform::Json& themes) const;
    // Marks every row of that theme followed or not.
    platform::DbStatus setFollowed(const std::string& idTheme, bool followed) const;
    // The ids of the followed rows, in row order (empty when the table cannot be read).
    std::vector<std::string> followedThemes() const;

  private:
    const platform::Files& files_;
};

// Whether a theme of the server's list counts as followed: its `user` is the number 1.
bool followsTheme(const platform::Json& item);

// The theme list the save sends: each id followed by ",", so that a list that is not empty ends
// with a comma; "" for none.
std::string themeListe(const std::vector<std::string>& ids);

}  // namespace app
