// The loyalty card as a member meets it, end to end against the demo server over loopback with the
// real HTTP client: the sign-in form, the sign-in at the demo loyalty service, the member list with
// the merchants' descriptions from the content server, the sign-out; and the console of it all,
// which holds nothing of the member or of the account.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/loyalty/LoyaltyRequest.h"
#include "platform/core/Log.h"
#include "platform/display/Text.h"
#include "screens/loyalty/PAGE_Fidelite.h"
#include "tests/support/AppParts.h"
#include "tests/support/DemoApp.h"

namespace {

constexpr const char* kEmail = "camille.roux@exemple.fr";
constexpr const char* kCard = "4848000123";

class LoyaltyCardRoad : public ::testing::Test, public demopeer::DemoApp {
  protected:
    LoyaltyCardRoad() {
        platform::setPrintSink([this](std::string_view line) { console += std::string(line) + "\n"; });
        assemble();
        standIn("PAGE_Accueil", {.title = "Accueil"});
    }
    ~LoyaltyCardRoad() override { platform::setPrintSink({}); }

    screens::loyalty::PAGE_Fidelite* screen() const {
        return apptest::scene<screens::loyalty::PAGE_Fidelite>(host.scenes, "PAGE_Fidelite");
    }
    void open() {
        host.scenes.removeScene("PAGE_Fidelite");
        host.scenes.gotoScene("PAGE_Fidelite", {platform::Effect::None, 0});
        host.advance(100);
    }
    void fill(platform::TextField& field, const std::string& text) {
        host.natives.replaceText(field, text);
        host.endEditing(field);
    }
    // The texts of every drawn row of the member list.
    std::vector<std::string> rowTexts() const {
        std::vector<std::string> out;
        auto* s = screen();
        if (!s || !s->memberList()) return out;
        for (std::size_t i = 0; i < s->memberList()->getNumRows(); ++i) {
            platform::Row* row = s->memberList()->getRowAtIndex(i);
            if (!row) continue;
            std::string line;
            std::function<void(const platform::DisplayObject&)> walk = [&](const platform::DisplayObject& o) {
                if (o.kind() == platform::DisplayObject::Kind::Text) {
                    const std::string& t = static_cast<const platform::Text&>(o).text();
                    if (!t.empty()) line += (line.empty() ? "" : " | ") + t;
                } else if (o.isGroup()) {
                    for (const auto& c : static_cast<const platform::Group&>(o).children()) walk(*c);
                }
            };
            walk(*row);
            out.push_back(line);
        }
        return out;
    }

    std::string console;
};

TEST_F(LoyaltyCardRoad, SignInListAndSignOutAtTheDemoService) {
    open();
    ASSERT_TRUE(screen() && screen()->loginForm());
    fill(screen()->loginForm()->loginInput(), kEmail);
    fill(screen()->loginForm()->passwordInput(), kCard);
    ASSERT_TRUE(host.tapText("VALIDER"));
    ASSERT_TRUE(until([&] { return screen()->memberList() != nullptr; })) << console;
    // The merchants' descriptions come from the content server; wait for the whole list.
    EXPECT_FALSE(host.currentAlert().has_value());
    EXPECT_FALSE(host.native.activityIndicator());

    EXPECT_EQ(column("AdelyaUsers.sqlite", "SELECT idAlpha FROM myUsers", "idAlpha"),
              std::vector<std::string>{"ADL7F3K2M9"});
    // Café Mathieu holds nothing yet, the shop the server does not know and Lingerie Lucas, which
    // runs no programme of its own any more, are left out; the Christmas market names no shop.
    EXPECT_EQ(
        rowTexts(),
        (std::vector<std::string>{
            "Bonjour | Mme. Camille Roux | Titulaire de la carte n° 4848000123 | 120 points collectifs | "
            "Se déconnecter",
            "LE BISTROT DU LAC | 3 tampons | 10% de remise au 10e passage",
            "L'ATELIER DE CHLOÉ | 2.5 euros | Carte de fidélité : 5 € offerts dès 100 € d'achats",
            "PHARMACIE LOPEZ | 1 tampon | Un café offert pour 9 achetés",
            "MARCHÉ DE NOËL DE SELBRI... | 4 tampons",
        }));
    const auto tabs = screen()->tabBar();
    EXPECT_EQ(tabs->label(1).text(), "Mes infos");
    // The merchants looked up are cached for the next load.
    EXPECT_EQ(column("app.sqlite", "SELECT asnumber FROM mycommerces WHERE asnumber = 'as20064'", "asnumber"),
              std::vector<std::string>{"as20064"});

    ASSERT_TRUE(host.tapText("Se déconnecter"));
    host.advance(100);
    EXPECT_TRUE(column("AdelyaUsers.sqlite", "SELECT idAlpha FROM myUsers", "idAlpha").empty());
    EXPECT_NE(screen()->loginForm(), nullptr);
    EXPECT_EQ(screen()->tabBar()->label(1).text(), "Inscription");

    // Every request reached the service understood, with the account's credential.
    std::size_t loyaltyRequests = 0;
    for (const auto& r : server.requestLog()) {
        if (r.host != demo::HostRole::Loyalty) continue;
        ++loyaltyRequests;
        EXPECT_TRUE(r.error.empty()) << r.error;
    }
    EXPECT_EQ(loyaltyRequests, 3u) << "search, identifier, list";

    // The console of the whole road holds nothing of the member nor of the account.
    const auto& account = ctx.config.loyalty;
    for (const std::string& secret :
         {std::string(kEmail), std::string("camille.roux"), std::string(kCard), std::string("ADL7F3K2M9"),
          account.accountCode, account.login + ":", account.password,
          app::loyaltyAuthorization(account).substr(6), std::string("webapi.do?"), std::string("%3cemail")})
        EXPECT_EQ(console.find(secret), std::string::npos) << secret << " in\n" << console;
}

TEST_F(LoyaltyCardRoad, AWrongCardNumberIsNotFound) {
    open();
    fill(screen()->loginForm()->loginInput(), kEmail);
    fill(screen()->loginForm()->passwordInput(), "4848000000");
    ASSERT_TRUE(host.tapText("VALIDER"));
    ASSERT_TRUE(until([&] { return host.currentAlert().has_value(); }));
    EXPECT_EQ(host.currentAlert()->title, "Utilisateur non trouvé");
    host.pressAlert("ok");
    EXPECT_EQ(screen()->loginForm()->passwordInput().text(), "");
    EXPECT_FALSE(host.native.activityIndicator());
    EXPECT_EQ(console.find("4848000000"), std::string::npos) << console;
}

}  // namespace
