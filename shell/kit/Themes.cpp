/*
 * Asks the server for the themes of the signed-in account and spreads the reply over three places:
 * the decoded data in the globals, the set of followed ids in the session, and the local `themes`
 * table. The work happens in the reply callback, so nothing has changed yet when the request call
 * returns. The buttons come last, when the new set is in place.
 */
#include "shell/kit/Themes.h"

#include "app/Print.h"
#include "platform/store/Database.h"
#include "shell/kit/Sets.h"

namespace shell {

namespace {

// `user` as the reply carries it: a number stays a number (1 follows the theme), a text a text.
platform::SqlValue followValue(const platform::Json& item) {
    // A missing or null `user` stays null, distinct from 0 and from an empty text.
    const platform::Json* user = platform::jsonAt(item, "user");
    if (!user || user->is_null()) return nullptr;
    if (user->is_number_integer() || user->is_number_unsigned()) return user->get<std::int64_t>();
    if (user->is_number_float()) return user->get<double>();
    return platform::jsonText(*user);
}

// Stores the reply and the followed themes; false when the local table could not be written.
bool storeThemes(app::AppContext& ctx, const platform::Json& themes) {
    auto opened = platform::Database::open(ctx.sys.files.path(platform::Dir::Documents, "user.sqlite"));
    if (!opened) return false;
    // The table is rebuilt from nothing in one transaction, so themes absent from the reply do not
    // linger. Its columns have no declared type, so SQLite keeps numbers and texts as they were
    // bound, and it assigns `id` itself.
    auto status = opened.value.transaction([&](platform::Database& db) {
        if (!db.exec("DROP TABLE IF EXISTS themes;"
                     "CREATE TABLE themes (id INTEGER PRIMARY KEY, id_theme, user, nom)")) {
            return false;
        }
        for (const auto& item : themes) {
            if (!item.is_object()) continue;
            auto row = db.run(
                "INSERT INTO themes (id_theme, user, nom) VALUES (?, ?, ?)",
                {platform::jsonText(item, "id_theme"), followValue(item), platform::jsonText(item, "nom")});
            if (!row) return false;
        }
        return true;
    });
    opened.value.close();
    if (!status) app::print(ctx, "getThemes: the themes could not be stored: " + status.error);
    return status.ok;
}

bool followed(const platform::Json& item) {
    const platform::Json* user = platform::jsonAt(item, "user");
    // Only a JSON number equal to 1 counts, 1.0 included; the text "1" does not.
    return user && user->is_number() && user->get<double>() == 1;
}

}  // namespace

void getThemes(app::AppContext& ctx, const std::optional<std::string>& mode,
               std::function<void()> showButtons) {
    // Without a signed-in user there is no mail to send: no request goes out and `showButtons` is
    // never called.
    if (!ctx.session.user) return;
    const bool overlay = mode && *mode == "overlay";
    ctx.requests.post({.script = "json_login_theme.php",
                       .common = app::CommonFields::CityVersion,
                       .tail = {{"mail", ctx.session.user->email}},
                       .town = app::TownRule::AnyTown},
                      [&ctx, overlay, showButtons = std::move(showButtons)](const app::ServerReply& reply) {
                          // A failed or unreadable reply leaves the earlier themes and the table
                          // as they are and does not show the buttons.
                          if (!reply) return;
                          auto parsed = platform::parseJson(*reply.body);
                          if (!parsed.ok || !parsed.value.is_array()) {
                              app::print(ctx, "getThemes: the reply is not a list of themes");
                              return;
                          }
                          ctx.globals.decodedData = parsed.value;
                          KeySet themes;
                          for (const auto& item : parsed.value) {
                              if (!item.is_object()) continue;
                              const std::string id = platform::jsonText(item, "id_theme");
                              if (followed(item)) {
                                  addToSet(themes, id);
                              } else {
                                  // If an id occurs twice, its last item decides, since a later
                                  // unfollowed one takes it out again.
                                  removeFromSet(themes, id);
                              }
                          }
                          ctx.session.userThemes = std::move(themes);
                          // The result is not needed here: a failed write leaves the session's set
                          // in force and the buttons are still shown.
                          storeThemes(ctx, parsed.value);
                          if (overlay && showButtons) showButtons();
                      });
}

}  // namespace shell
