/*
 * Posts two kinds of request to one script, each on its own channel. A fetch reply fills
 * globals.decodedData, then the session's set of followed ids, then the stored themes table. A
 * toggle writes the table only; the save reads the table back, copies it into the session and
 * sends it. The table is therefore where a choice must land before saveThemeChoice runs.
 */
#include "app/account/ThemeRequests.h"

#include "app/Print.h"
#include "app/ServerRequest.h"
#include "app/account/UserStore.h"

namespace app {

namespace {

constexpr const char* kScript = "json_login_theme.php";
// The fetch's channel: a newer fetch, a sign-out or a toggle ends the one under way.
constexpr const char* kFetchChannel = "themes";
// The save's channel: the back arrow pressed again sends the choice anew.
constexpr const char* kSaveChannel = "themeChoice";

}  // namespace

void getThemes(AppContext& ctx, const std::optional<std::string>& mode, std::function<void()> showButtons) {
    if (!ctx.session.user) return;
    const bool overlay = mode && *mode == "overlay";
    ctx.requests.post({.script = kScript,
                       .common = CommonFields::CityVersion,
                       .tail = {{"mail", ctx.session.user->email}},
                       .town = TownRule::AnyTown,
                       .channel = kFetchChannel},
                      [&ctx, overlay, showButtons = std::move(showButtons)](const ServerReply& reply) {
                          if (!reply) return;
                          // The session is tested again because the sign-out can fall between the
                          // post and its reply.
                          if (!ctx.session.user) return;
                          auto parsed = platform::parseJson(*reply.body);
                          if (!parsed.ok || !parsed.value.is_array()) {
                              print(ctx, "getThemes: the reply is not a list of themes");
                              return;
                          }
                          ctx.globals.decodedData = parsed.value;
                          std::set<std::string> themes;
                          for (const auto& item : parsed.value) {
                              // replaceThemes skips the same elements, so the set and the table
                              // are built from the same themes.
                              if (!item.is_object()) continue;
                              const std::string id = platform::jsonText(item, "id_theme");
                              // Insert or erase in list order lets a later element overrule an
                              // earlier one: id 7 with `user` 1, then id 7 with `user` 0, leaves 7
                              // out of the set.
                              if (followsTheme(item)) {
                                  themes.insert(id);
                              } else {
                                  themes.erase(id);
                              }
                          }
                          ctx.session.userThemes = std::move(themes);
                          // A failed write is only printed: the session already holds the new set
                          // and the grid is still drawn.
                          if (auto stored = UserStore(ctx.sys.files).replaceThemes(parsed.value); !stored)
                              print(ctx, "getThemes: the themes could not be stored: " + stored.error);
                          // Comes last, so that the grid is drawn from the new set.
                          if (overlay && showButtons) showButtons();
                      });
}

void cancelThemeFetch(AppContext& ctx) {
    ctx.requests.cancel(kFetchChannel);
}

void setThemeFollowed(AppContext& ctx, const std::string& idTheme, bool followed) {
    // Cancelled before the write, since a late reply would rebuild the table and lose this toggle.
    cancelThemeFetch(ctx);
    if (auto stored = UserStore(ctx.sys.files).setFollowed(idTheme, followed); !stored)
        print(ctx, "themes: the choice could not be stored: " + stored.error);
}

void saveThemeChoice(AppContext& ctx, std::function<void(bool answered)> done) {
    // Read from the table, not from `userThemes`, because setThemeFollowed leaves the session's
    // set as it was.
    const std::vector<std::string> followed = UserStore(ctx.sys.files).followedThemes();
    ctx.session.userThemes = std::set<std::string>(followed.begin(), followed.end());
    const std::string mail = ctx.session.user ? ctx.session.user->email : std::string();
    ctx.requests.post({.script = kScript,
                       .lead = {{"whereFrom", "user_theme"}},
                       .common = CommonFields::CityVersion,
                       .tail = {{"mail", mail}, {"themeListe", themeListe(followed)}},
                       .town = TownRule::AnyTown,
                       .channel = kSaveChannel},
                      [done = std::move(done)](const ServerReply& reply) {
                          if (done) done(static_cast<bool>(reply));
                      });
}

}  // namespace app
