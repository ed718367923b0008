/*
 * Prepares shops, gifts and pictures for the loyalty tabs and works the two tables that show them.
 * Shops are placed at a chosen distance from the edition's default centre. The serve methods
 * register replies, so they come before the tab that asks for them is opened; a longer delay keeps
 * a reply pending while the test does something else.
 */
#include "tests/screens/loyalty/LoyaltyTabs.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "tests/support/TestImages.h"

namespace loyaltytest {

namespace {

const app::GeoPoint kCentre = app::EditionConfig().defaultCenter;
// The length of one degree of latitude on a sphere of radius 6367 km, about 111125 m.
constexpr double kMetresPerDegree = 6367000 * std::numbers::pi / 180;

}  // namespace

// 1111.25 m gives about 0.01 degree; a negative distance lies south.
std::string latitudeNorth(double metres) {
    return platform::decimalText(kCentre.latitude + metres / kMetresPerDegree);
}

replies::Merchant loyaltyShop(const std::string& as, const std::string& nom, double metres,
                              const std::string& adh) {
    replies::Merchant m{.as = as, .nom = nom};
    m.ext = "http://img.test/" + as + ".png";
    m.latitude = latitudeNorth(metres);
    // Sharing the centre's longitude makes the distance depend on latitude alone.
    m.longitude = platform::decimalText(kCentre.longitude);
    m.adh = adh;
    m.fidind = "1";
    m.fidcom = "Un cadeau au dixième passage";
    return m;
}

// The array order differs from the parameters: the description comes before the thumbnail.
// `points` is Json so that a test can send text or a number.
Json gift(const std::string& nom, const std::string& magasin, Json points, const std::string& photo,
          const std::string& vignette, const std::string& descr) {
    // Shared by all tests of the run, so ids are distinct but their values depend on what ran
    // before.
    static int id = 5000;
    return Json::array({std::to_string(++id), nom, magasin, std::move(points), photo, descr, vignette});
}

void LoyaltyTabs::serveLoyaltyMerchants(const std::vector<replies::Merchant>& shops, double delayMs) {
    std::vector<Json> items;
    for (const auto& m : shops) items.push_back(replies::merchant(m));
    serveLoyaltyMerchants(ScriptedReply::ok(replies::text(replies::commList(items)), delayMs));
}

// IDcat separates this list from the merchant lookups, which use the same json.php.
void LoyaltyTabs::serveLoyaltyMerchants(ScriptedReply reply) {
    net().on("json.php", platform::ScriptedHttp::fieldIs("IDcat", "998"), std::move(reply));
}

void LoyaltyTabs::serveGifts(const std::vector<Json>& gifts, double delayMs) {
    net().on("json_fid_kdos.php", ScriptedReply::ok(replies::text(replies::commList(gifts)), delayMs));
}

void LoyaltyTabs::servePicture(const std::string& as, double delayMs) {
    net().serveFile(as + ".png", fileBytes(testsupport::writeTestImage(as + ".png", 108, 72, 40, 120, 200)),
                    delayMs);
}

platform::TableView* LoyaltyTabs::merchants() const {
    auto* s = screen();
    return s ? s->merchantsList().get() : nullptr;
}

platform::TableView* LoyaltyTabs::gifts() const {
    auto* s = screen();
    return s ? s->giftsList().get() : nullptr;
}

std::vector<std::string> LoyaltyTabs::firstTexts(platform::TableView* table) {
    std::vector<std::string> out;
    // A line without a separator is kept whole, since substr() accepts npos as length.
    for (const std::string& line : rowTexts(table)) out.push_back(line.substr(0, line.find(" | ")));
    return out;
}

// Unlike tapRow(), this can tap row 0, and it fails the test if the row cannot be drawn.
void LoyaltyTabs::tapRowAt(platform::TableView& table, std::size_t index) {
    if (!table.getRowAtIndex(index)) {
        table.scrollToY({-table.rowTop(index), 0, {}});
        advance(50);
    }
    platform::Row* row = table.getRowAtIndex(index);
    ASSERT_TRUE(row) << "row " << index;
    const platform::Point at = row->localToContent(60, row->contentHeight() / 2);
    tap(at.x, at.y);
    advance(100);
}

void LoyaltyTabs::openGifts() {
    ASSERT_TRUE(screen());
    // Calls the tab directly because the signed-out bar has no label for the gifts that tapTab()
    // could find.
    screen()->onTab(screens::loyalty::kTabCadeaux);
    advance(300);
}

platform::DisplayObject* childNamed(platform::Row& row, const std::string& name) {
    for (const auto& child : row.children())
        if (child && child->name == name) return child.get();
    return nullptr;
}

// A file that cannot be opened gives an empty string.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace loyaltytest
