#pragma once

// A headless launch of the real start-up: the host with its scripted server, the app context and
// helpers to script the start-up replies, read the stored rows and see which scenes were asked for.

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/main.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/store/Database.h"
#include "shell/launch/Splash.h"
#include "tests/support/PortCalls.h"
#include "tests/unit/app/Replies.h"

class StartupHarness {
  public:
    explicit StartupHarness(platform::HeadlessOptions options = {}) : host(options), ctx(host.platform()) {
        host.scenes.onUnknownScene = [this](const std::string& name) { unknownScenes.push_back(name); };
        // The start-up draws its splash; the other modules above the app stay out.
        shell::installSplash(ctx);
    }

    // Hands chosen calls to the side menu and the basket to the test.
    porttest::MenuCalls& watchMenu() { return porttest::watchMenu(ctx); }
    porttest::BasketCalls& watchBasket() { return porttest::watchBasket(ctx); }

    platform::ScriptedHttp& net() { return host.net(); }

    // Every start-up reply, each arriving after `delayMs`: the given options, a contest that is
    // not running, two categories, two news items and two deals.
    void serveStartup(const replies::Json& options = replies::options(), double delayMs = 200) {
        using namespace replies;
        net().on("json_options_multiV.php", platform::ScriptedReply::ok(text(options), delayMs));
        net().on("jsonjc.php", platform::ScriptedReply::ok(text(commList({Json::array({"non"})})), delayMs));
        net().on("json_cat_multiV.php",
                 platform::ScriptedReply::ok(
                     text(commList({category(1, "Mode", {"Femme", "Homme"}), category(2, "Alimentation")})),
                     delayMs));
        net().on("json_actu_v2_multiV.php",
                 platform::ScriptedReply::ok(text(commList({news("71"), news("72")})), delayMs));
        net().on("json_bp_multiV.php",
                 platform::ScriptedReply::ok(text(commList({deal("501", "01 12 2026", "31 01 2027"),
                                                            deal("502", "01 12 2026", "31 01 2027")})),
                                             delayMs));
    }

    // Serves the six images of a slot or option.
    void serveImages(const std::string& base, double delayMs = 100) {
        for (const auto& name : replies::imageNames(base)) net().serveFile(name, "\x89PNG image", delayMs);
    }

    void launch(app::LaunchArgs args = {}) { app::runMain(ctx, std::move(args)); }
    void advance(double ms) { host.advance(ms); }

    // How often the scene was asked for (scene changes, overlays, loads of unknown scenes).
    long asked(const std::string& scene) const {
        const auto& r = host.scenes.requests();
        return std::count(r.begin(), r.end(), scene);
    }
    bool askedFirstScreen() const { return asked("PAGE_Accueil") + asked("PAGE_ChoixVille") > 0; }

    // Rows of a query on a file of the documents directory (none when the file cannot be read).
    std::vector<platform::DbRow> rows(const std::string& file, const std::string& sql) {
        if (!documentExists(file)) return {};
        auto db = platform::Database::open(host.files.path(platform::Dir::Documents, file));
        if (!db) return {};
        auto r = db.value.query(sql);
        return r ? r.value : std::vector<platform::DbRow>{};
    }
    bool documentExists(const std::string& file) const {
        return host.files.exists(platform::Dir::Documents, file);
    }

    std::vector<std::string> menuNames() const {
        std::vector<std::string> names;
        for (const auto& e : ctx.config.btnmenu) names.push_back(e.name);
        return names;
    }
    std::vector<std::string> tileTexts() const {
        std::vector<std::string> texts;
        for (const auto& t : ctx.config.btnaccueil) texts.push_back(t.text);
        return texts;
    }

    platform::HeadlessHost host;
    app::AppContext ctx;
    std::vector<std::string> unknownScenes;
};
