#pragma once

// The real app in the headless host for the city choice, the other editions page, the push overlay
// and the settings screen: the whole assembly, the real start-up and a scripted content server. The
// deal and news screens of other subsystems are stood in for by small scenes that show what they read
// from the stores and the settings.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/main.h"
#include "platform/display/Text.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/scene/Scene.h"
#include "platform/store/Database.h"
#include "screens/AppAssembly.h"
#include "tests/unit/app/Replies.h"

namespace appscreens {

using platform::Json;
using platform::ScriptedReply;

// A stand-in screen: draws a title and the lines `lines` gives when it is built; counts its builds
// and keeps the parameters it was opened with.
struct StandIn : platform::Scene {
    using Lines = std::function<std::vector<std::string>(const platform::Params&)>;
    StandIn(std::string title, Lines lines, std::function<void()> built, int& builds,
            platform::Params& params)
        : title_(std::move(title)),
          lines_(std::move(lines)),
          built_(std::move(built)),
          builds_(builds),
          params_(params) {}
    void create(platform::Group& view, const platform::Params& params) override {
        ++builds_;
        params_ = params;
        std::vector<std::string> lines{title_};
        if (lines_) {
            auto more = lines_(params);
            lines.insert(lines.end(), more.begin(), more.end());
        }
        double y = 100;
        for (const auto& l : lines) {
            auto t = std::make_shared<platform::Text>(platform::TextOptions{.text = l, .fontSize = 12});
            t->x = 160;
            t->y = y;
            t->setFillColor({0, 0, 0, 1});
            view.insert(t);
            y += 20;
        }
        if (built_) built_();
    }
    std::string title_;
    Lines lines_;
    std::function<void()> built_;
    int& builds_;
    platform::Params& params_;
};

inline platform::HeadlessOptions withResources(std::string platformName = "Android") {
    platform::HeadlessOptions o;
    o.resourceDir = TAVELO_RESOURCE_DIR;
    o.platformName = std::move(platformName);
    return o;
}

// Server content of one town: two categories, two news items and two deals named after it.
struct TownContent {
    std::string town;
    std::string dealBase, newsBase;  // first numbers of its deals and news
};

class AppScreens {
  public:
    explicit AppScreens(platform::HeadlessOptions options = withResources())
        : host(options), ctx(host.platform()) {
        host.scenes.onUnknownScene = [this](const std::string& name) { unknownScenes.push_back(name); };
        screens::assembleApp(ctx);
        standIns();
    }

    platform::ScriptedHttp& net() { return host.net(); }
    void advance(double ms) { host.advance(ms); }
    void launch(app::LaunchArgs args = {}) { app::runMain(ctx, std::move(args)); }

    // App options of a multi-town edition.
    static Json multiTownOptions(const std::vector<std::string>& towns) {
        Json o = replies::options();
        o["multivilles"] = {{"go", true}, {"villes", towns}};
        return o;
    }

    // The options with the two extra news slots and the extra deal slot switched on, and their
    // pictures served.
    Json withExtraSlots(Json o) {
        o["actu"] = {{"actuBis", replies::slotOn("Sorties", "actu2")},
                     {"actuTer", replies::slotOn("Culture", "actu3")}};
        o["bp"] = {{"bpBis", replies::slotOn("Marché", "bp2")}};
        for (const char* base : {"actu2", "actu3", "bp2"})
            for (const auto& name : replies::imageNames(base)) net().serveFile(name, "\x89PNG image", 100);
        return o;
    }

    // The start-up replies, and the content of each town for the requests that carry its name.
    void serve(const Json& options, const std::vector<TownContent>& towns, double delayMs = 200) {
        using namespace replies;
        net().on("json_options_multiV.php", ScriptedReply::ok(text(options), delayMs));
        net().on("jsonjc.php", ScriptedReply::ok(text(commList({Json::array({"non"})})), delayMs));
        // Requests without a town of the list (the first launch's "null") get the edition's
        // general content.
        serveTown({"null", "500", "70"}, delayMs);
        for (const auto& t : towns) serveTown(t, delayMs);
    }
    void serveTown(const TownContent& t, double delayMs = 200) {
        using namespace replies;
        auto town = platform::ScriptedHttp::fieldIs("maVille", t.town);
        net().on("json_cat_multiV.php", town,
                 ScriptedReply::ok(text(commList({category(1, "Mode " + t.town, {"Femme", "Homme"}),
                                                  category(2, "Alimentation")})),
                                   delayMs));
        net().on("json_actu_v2_multiV.php", town,
                 ScriptedReply::ok(text(commList({newsItem(t.newsBase + "1", "Actualité de " + t.town),
                                                  newsItem(t.newsBase + "2", "Agenda de " + t.town)})),
                                   delayMs));
        net().on("json_bp_multiV.php", town,
                 ScriptedReply::ok(
                     text(commList(
                         {deal(t.dealBase + "1", "01 12 2026", "31 01 2027", "0", "Soldes de " + t.town),
                          deal(t.dealBase + "2", "01 12 2026", "31 01 2027", "0", "Remise de " + t.town)})),
                     delayMs));
    }
    static Json newsItem(const std::string& id, const std::string& titre) {
        Json n = replies::news(id);
        n["titre"] = titre;
        return n;
    }

    // Rows of a query on a file of the documents directory (none when it cannot be read).
    std::vector<platform::DbRow> rows(const std::string& file, const std::string& sql,
                                      const std::vector<platform::SqlValue>& params = {}) const {
        if (!host.files.exists(platform::Dir::Documents, file)) return {};
        auto db = platform::Database::open(host.files.path(platform::Dir::Documents, file));
        if (!db) return {};
        auto r = db.value.query(sql, params);
        return r ? r.value : std::vector<platform::DbRow>{};
    }
    std::vector<std::string> column(const std::string& file, const std::string& sql, const std::string& name,
                                    const std::vector<platform::SqlValue>& params = {}) const {
        std::vector<std::string> out;
        for (const auto& r : rows(file, sql, params)) out.push_back(r.count(name) ? r.at(name) : "");
        return out;
    }

    std::string current() const { return host.scenes.currentSceneName(); }
    bool sees(std::string_view text) const { return host.findText(text) != nullptr; }

    platform::HeadlessHost host;
    app::AppContext ctx;
    std::vector<std::string> unknownScenes;
    std::map<std::string, int> builds;
    std::map<std::string, platform::Params> openedWith;

  private:
    void standIn(const std::string& scene, std::string title, StandIn::Lines lines = {},
                 std::function<void()> built = {}) {
        host.scenes.registerScene(scene, [this, scene, title, lines, built] {
            return std::make_unique<StandIn>(title, lines, built, builds[scene], openedWith[scene]);
        });
    }
    std::vector<std::string> titles(const std::string& file, const std::string& table) const {
        return column(file, "SELECT titre FROM " + table + " ORDER BY id", "titre");
    }

    void standIns() {
        // The deal list, showing the first slot's deals.
        standIn("PAGE_BonsPlans", "Bons Plans",
                [this](const platform::Params&) { return titles("bp.sqlite", "mybonsplans"); });
        // The details, showing the row they are opened on from the file and table the settings name.
        standIn("PAGE_BonsPlans_Fiche", "Fiche bon plan", [this](const platform::Params& p) {
            return column(ctx.session.bpsqlitefile,
                          "SELECT titre FROM " + ctx.session.bptablebdd + " WHERE bpnum = ?", "titre",
                          {p.value("bpnum", std::string())});
        });
        standIn("PAGE_Actualites_Fiche", "Fiche actualité", [this](const platform::Params& p) {
            return column(ctx.session.actusqlitefile,
                          "SELECT titre FROM " + ctx.session.actutablebdd + " WHERE actunum = ?", "titre",
                          {p.value("actunum", std::string())});
        });
    }
};

}  // namespace appscreens
