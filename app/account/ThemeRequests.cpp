#include "app/account/ThemeRequests.h"

#include "app/Print.h"
#include "app/ServerRequest.h"
#include "app/account/UserStore.h"

namespace app {

namespace {

constexpr const char* kScript = "json_login_theme.php";

}  // namespace

void getThemes(AppContext& ctx, const std::optional<std::string>& mode, std::function<void()> showButtons) {
    if (!ctx.session.user) return;
    const bool overlay = mode && *mode == "overlay";
    // A newer fetch supersedes the one under way.
    const std::uint64_t epoch = ++ctx.session.themeFetchEpoch;
    postToRequestFolder(
        ctx, kScript,
        {{"cityCode", ctx.config.citycode}, {"VERS", ctx.config.verscode}, {"mail", ctx.session.user->email}},
        [&ctx, overlay, epoch, showButtons = std::move(showButtons)](const std::optional<std::string>& body) {
            if (!body) return;
            if (epoch != ctx.session.themeFetchEpoch || !ctx.session.user) {
                print(ctx, "getThemes: a reply asked for before a sign-out or a toggle is dropped");
                return;
            }
            auto parsed = platform::parseJson(*body);
            if (!parsed.ok || !parsed.value.is_array()) {
                print(ctx, "getThemes: the reply is not a list of themes");
                return;
            }
            ctx.globals.decodedData = parsed.value;
            std::set<std::string> themes;
            for (const auto& item : parsed.value) {
                if (!item.is_object()) continue;
                const std::string id = platform::jsonText(item, "id_theme");
                if (followsTheme(item)) {
                    themes.insert(id);
                } else {
                    themes.erase(id);
                }
            }
            ctx.session.userThemes = std::move(themes);
            if (auto stored = UserStore(ctx.sys.files).replaceThemes(parsed.value); !stored)
                print(ctx, "getThemes: the themes could not be stored: " + stored.error);
            if (overlay && showButtons) showButtons();
        });
}

void cancelThemeFetch(AppContext& ctx) {
    ++ctx.session.themeFetchEpoch;
}

void setThemeFollowed(AppContext& ctx, const std::string& idTheme, bool followed) {
    cancelThemeFetch(ctx);
    if (auto stored = UserStore(ctx.sys.files).setFollowed(idTheme, followed); !stored)
        print(ctx, "themes: the choice could not be stored: " + stored.error);
}

void saveThemeChoice(AppContext& ctx, std::function<void(bool answered)> done) {
    const std::vector<std::string> followed = UserStore(ctx.sys.files).followedThemes();
    ctx.session.userThemes = std::set<std::string>(followed.begin(), followed.end());
    const std::string mail = ctx.session.user ? ctx.session.user->email : std::string();
    postToRequestFolder(ctx, kScript,
                        {{"whereFrom", "user_theme"},
                         {"cityCode", ctx.config.citycode},
                         {"VERS", ctx.config.verscode},
                         {"mail", mail},
                         {"themeListe", themeListe(followed)}},
                        [done = std::move(done)](const std::optional<std::string>& body) {
                            if (done) done(body.has_value());
                        });
}

}  // namespace app
