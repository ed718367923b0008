#pragma once

// The news screens in the real app on the harness: items seeded into the channels' files, the
// screens they open stood in for, and what the list shows row by row.

#include <string>
#include <vector>

#include "app/BackKey.h"
#include "platform/widget/TableView.h"
#include "shell/widgets/Panel.h"
#include "tests/screens/support/ListScreens.h"
#include "tests/screens/support/StoreRows.h"

namespace newstest {

using screentest::Record;

// An item of section `section`, starting on day `start` ("DD MM YYYY"), whose start stamp is
// `stamp` (later starts have larger stamps).
inline Record item(const std::string& actunum, const std::string& titre, const std::string& section = "2",
                   long stamp = 1700000000, const std::string& start = "01 03 2024",
                   const std::string& end = "10 03 2024") {
    return {{"actunum", actunum},
            {"titre", titre},
            {"texte", "Le texte de " + actunum},
            {"photo", ""},
            {"ext", end},
            {"date_dbt", start},
            {"read", "0"},
            {"timestampdbt", std::to_string(stamp)},
            {"section", section}};
}
inline Record with(Record r, const std::string& column, const std::string& value) {
    r[column] = value;
    return r;
}

class NewsScreens : public screentest::ListScreens {
  protected:
    explicit NewsScreens(platform::HeadlessOptions options = apptest::device())
        : ListScreens(std::move(options)) {
        assemble();
        standIns({"PAGE_ChoixVille", "PAGE_Commerces_Fiche"});
        app::installBackKey(ctx);
        ctx.config.rowTitleFont = platform::kSystemFontBold;  // as the start-up sets it
    }
    void seed(const std::vector<Record>& news, const std::string& file = "actu.sqlite") {
        screentest::seedNews(host.files, news, file);
    }
    // Opens the list of a channel ("" the first) as a menu row does, built anew.
    void openList(const std::string& suffix = "") {
        // From elsewhere, so that the list is built anew.
        if (current() == "PAGE_Actualites") goTo("PAGE_ChoixVille");
        host.scenes.removeScene("PAGE_Actualites", true);
        platform::Params p = {{"actutype", 1}};
        if (!suffix.empty()) p["actunumber"] = suffix;
        goTo("PAGE_Actualites", std::move(p));
        advance(100);
    }
    // Opens an item's detail directly, as the push overlay does once it has set the channel.
    void openDetail(const std::string& actunum, const std::string& suffix = "") {
        if (current() == "PAGE_Actualites_Fiche") goTo("PAGE_ChoixVille");
        ctx.session.quelleactu = suffix;
        host.scenes.removeScene("PAGE_Actualites_Fiche", true);
        host.scenes.gotoScene("PAGE_Actualites_Fiche",
                              {platform::Effect::None, 0, platform::Params{{"actunum", actunum}}});
        advance(100);
    }
    std::vector<std::string> readFlags(const std::string& file = "actu.sqlite") const {
        return column(file, "SELECT read FROM myactualites ORDER BY actunum", "read");
    }
    app::ContentSlot& channel(int number = 1) { return *ctx.slots.find(app::SlotKind::News, number); }
    // The sharing panel of the detail, while it has one.
    shell::Panel* sharingPanel() const {
        return dynamic_cast<shell::Panel*>(ctx.globals.sharingPanel.lock().get());
    }
    void tapBackArrow() {
        tap(22.5 + ctx.config.posxbtnreturn, 25 + host.device.systemInfo().statusBarHeight);
        advance(600);
    }
    void tapShare() {
        tap(ctx.globals.W - 25, 25 + host.device.systemInfo().statusBarHeight);
        advance(400);
    }
};

}  // namespace newstest
