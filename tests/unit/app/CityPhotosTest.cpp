// The town's photo list: which replies are a list, which items are photos, and the names the
// photos are kept under.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/kit/ImageNames.h"
#include "app/town/CityPhotos.h"

namespace {

struct ListCase {
    // Also used as the suffix of the generated test's name, so it must keep to letters, digits and
    // underscores and be unique.
    std::string name;
    std::string body;
    std::optional<std::vector<std::string>> addresses;  // nullopt: no list
};

class CityPhotoList : public ::testing::TestWithParam<ListCase> {};

TEST_P(CityPhotoList, ReadsThePhotosOfAListAndRefusesWhatIsNoList) {
    const auto photos = app::readCityPhotos(GetParam().body);
    // Presence is compared first: a missing list then ends the test on the next line, and the
    // dereferences below have a value on both sides.
    ASSERT_EQ(photos.has_value(), GetParam().addresses.has_value());
    if (!photos) return;
    std::vector<std::string> addresses;
    for (const auto& p : *photos) {
        addresses.push_back(p.address);
        EXPECT_EQ(p.fileName, app::extractImageName(p.address));
        EXPECT_EQ(p.cachePath(), "MesPhotosVille/" + p.fileName);
    }
    EXPECT_EQ(addresses, *GetParam().addresses);
}

// The list ends at the first missing key, while an item that is no photo is merely skipped. In the
// first case comm4 is lost because comm3 is absent; in the third, comm1 to comm5 are there but
// unusable, and comm6 is still read. An empty object is a list without photos, not a failure.
INSTANTIATE_TEST_SUITE_P(
    Replies, CityPhotoList,
    ::testing::Values(
        ListCase{"in_order_to_the_first_missing_key",
                 R"j({"comm1":["https://a.example/1.png"],"comm2":["http://a.example/2.jpg","x"],)j"
                 R"j("comm4":["https://a.example/4.png"]})j",
                 std::vector<std::string>{"https://a.example/1.png", "http://a.example/2.jpg"}},
        ListCase{"empty_object", "{}", std::vector<std::string>{}},
        ListCase{
            "items_that_are_no_photo",
            R"j({"comm1":"https://a.example/1.png","comm2":[],"comm3":[12],"comm4":["javascript:alert(1)"],)j"
            R"j("comm5":["file:///etc/passwd"],"comm6":["https://a.example/6.png"]})j",
            std::vector<std::string>{"https://a.example/6.png"}},
        ListCase{"error_page", "<html>500</html>", std::nullopt},
        ListCase{"array", R"j([["https://a.example/1.png"]])j", std::nullopt},
        ListCase{"cut_off", R"j({"comm1":["https://a.exa)j", std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(CityPhotoNames, TwoAddressesEndingAlikeKeepTwoNamesThatStayInTheFolder) {
    // Both addresses end in photo.png and the second holds a ".." step. A name without a slash
    // stays directly in MesPhotosVille/ once cachePath() has joined the two.
    const auto photos = app::readCityPhotos(
        R"j({"comm1":["https://a.example/ville/photo.png"],"comm2":["https://b.example/../photo.png"]})j");
    ASSERT_TRUE(photos);
    ASSERT_EQ(photos->size(), 2u);
    EXPECT_NE((*photos)[0].fileName, (*photos)[1].fileName);
    for (const auto& p : *photos) EXPECT_EQ(p.fileName.find('/'), std::string::npos) << p.fileName;
}

}  // namespace
