#include "shell/kit/Themes.h"

#include "app/Print.h"
#include "platform/store/Database.h"
#include "shell/kit/Sets.h"

namespace shell {

namespace {

// Stores the reply and the followed themes; false when the local table could not be written.
bool storeThemes(app::AppContext& ctx, const platform::Json& themes) {
    auto opened = platform::Database::open(ctx.sys.files.path(platform::Dir::Documents, "user.sqlite"));
    if (!opened) return false;
    auto status = opened.value.transaction([&](platform::Database& db) {
        if (!db.exec("DROP TABLE IF EXISTS themes;"
                     "CREATE TABLE themes (id INTEGER PRIMARY KEY, id_theme, user, nom)")) {
            return false;
        }
        for (const auto& item : themes) {
            if (!item.is_object()) continue;
            auto row = db.run("INSERT INTO themes (id_theme, user, nom) VALUES (?, ?, ?)",
                              {platform::jsonText(item, "id_theme"), platform::jsonText(item, "user"),
                               platform::jsonText(item, "nom")});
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
    return user && user->is_number() && user->get<double>() == 1;
}

}  // namespace

void getThemes(app::AppContext& ctx, const std::optional<std::string>& mode,
               std::function<void()> showButtons) {
    if (!ctx.session.user) return;
    const std::string url = ctx.config.RequestFolder() + "json_login_theme.php";
    const bool overlay = mode && *mode == "overlay";
    platform::postForm(
        ctx.sys.http, url,
        {{"cityCode", ctx.config.citycode}, {"VERS", ctx.config.verscode}, {"mail", ctx.session.user->email}},
        [&ctx, overlay, showButtons = std::move(showButtons)](const platform::HttpResponse& reply) {
            if (reply.isError) {
                app::print(ctx, "getThemes: no answer: " + reply.errorMessage);
                return;
            }
            auto parsed = platform::parseJson(reply.response);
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
                    removeFromSet(themes, id);
                }
            }
            ctx.session.userThemes = std::move(themes);
            storeThemes(ctx, parsed.value);
            if (overlay && showButtons) showButtons();
        });
}

}  // namespace shell
