// The merchant page's look: a member shop with three photos and its open-state bars, and a shop with
// both wide buttons, each compared with its reference picture.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/kit/ImageNames.h"
#include "tests/screens/merchants/MerchantPage.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TestImages.h"

namespace merchantpage {
namespace {

class MerchantLook : public MerchantPage {
  protected:
    // A photo in the image cache, as an earlier visit left it.
    void cachePhoto(const std::string& url, int r, int g, int b) {
        const std::string name = app::extractImageName(url);
        std::ifstream in(testsupport::writeTestImage(name, 300, 200, r, g, b), std::ios::binary);
        ASSERT_TRUE(host.files.write(platform::Dir::Temporary, name,
                                     std::string(std::istreambuf_iterator<char>(in), {})));
    }
    void show(const Shop& s) {
        cache({s});
        serve({s});
        open(s.as);
        advance(1800);  // the activity indicator gone, the photos faded in
    }
};

TEST_F(MerchantLook, AMemberShopWithThreePhotosAndItsBars) {
    Shop s;
    s.nom = "Fromagerie des Alpages";
    s.photos = {"https://x.test/m/alpages1.png", "https://x.test/m/alpages2.png",
                "https://x.test/m/alpages3.png"};
    cachePhoto(s.photos[0], 200, 150, 60);
    cachePhoto(s.photos[1], 60, 160, 90);
    cachePhoto(s.photos[2], 70, 90, 200);
    s.site = "https://www.fromagerie-des-alpages.fr/nos-fromages/";
    s.facebook = "https://www.facebook.com/alpages";
    s.fbid = "1049";
    s.instagram = "https://www.instagram.com/alpages";
    s.ouvert = 1;
    s.fermExcep = period("ferme", 2, "Inventaire annuel");
    show(s);
    ASSERT_TRUE(button("bar_exception"));
    EXPECT_TRUE(testsupport::matchesReference(host, "merchants/page-three-photos"));
}

TEST_F(MerchantLook, AShopWithBothButtons) {
    Shop s;
    s.nom = "Comptoir des Remparts";
    s.tel = "0";
    s.ouvert = 0;
    s.action = {{"lien", "https://rdv.test/"}, {"texteBtn", "Réserver un plateau"}};
    s.onlineShop = "https://boutique.test/";
    s.parking = "1";
    show(s);
    ASSERT_TRUE(button("btn_action") && button("btn_shop"));
    EXPECT_TRUE(testsupport::matchesReference(host, "merchants/page-both-buttons"));
    // A drag that starts on a button scrolls the page down to its last sections.
    drag(160, 450, 160, 150, 300, 10);
    advance(1500);
    EXPECT_FALSE(alert());
    EXPECT_EQ(overlay(), "") << "the button did not open its page";
    EXPECT_TRUE(testsupport::matchesReference(host, "merchants/page-both-buttons-scrolled"));
}

}  // namespace
}  // namespace merchantpage
