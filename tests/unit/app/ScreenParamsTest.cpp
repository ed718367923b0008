// The screens' parameter structs: what a caller builds is what the screen reads back, and the
// readers keep apart what the screens tell apart (a member absent, empty or of another type).
#include <gtest/gtest.h>

#include "app/scene/DealParams.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/NewsParams.h"
#include "app/scene/PhotoParams.h"
#include "app/scene/WebPageParams.h"

namespace {

using platform::Params;

TEST(ScreenParams, WhatTheCallerBuildsIsWhatTheScreenReads) {
    const app::WebPageParams web{"https://www.example.test/", "Office", ""};
    const auto webBack = app::WebPageParams::fromParams(web.toParams());
    EXPECT_EQ(webBack.theURL, web.theURL);
    EXPECT_EQ(webBack.theTitle, web.theTitle);
    EXPECT_EQ(webBack.theIcon, web.theIcon);

    const auto deal = app::DealListParams::fromParams(app::DealListParams{"2", 2}.toParams());
    EXPECT_EQ(deal.bpnumber, "2");
    EXPECT_EQ(deal.bptype, 2);
    const auto detail = app::DealDetailParams::fromParams(app::DealDetailParams{"888", "4711"}.toParams());
    EXPECT_EQ(detail.bpnum, "888");
    EXPECT_EQ(detail.asnumber, "4711");

    const auto list = app::MerchantListParams::fromParams(
        app::MerchantListParams{"3", "Mode", "31", "Femme", 2}.toParams());
    EXPECT_EQ(list.catnumber, "3");
    EXPECT_EQ(list.sscatnom, "Femme");
    EXPECT_EQ(list.catrowid, 2);

    const auto photos =
        app::SlideViewParams::fromParams(app::SlideViewParams{{"a.png", "b.png"}, 2}.toParams());
    EXPECT_EQ(photos.images, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(photos.start, 2);
}

TEST(ScreenParams, AnAbsentMemberIsNotAnEmptyOne) {
    // An empty theIcon hides the header's pictogram; no theIcon leaves it.
    EXPECT_EQ(app::WebPageParams::fromParams({{"theURL", "x"}, {"theIcon", ""}}).theIcon, "");
    EXPECT_FALSE(app::WebPageParams::fromParams({{"theURL", "x"}}).theIcon.has_value());
    const Params nullTitle = {{"theURL", "x"}, {"theTitle", nullptr}};
    EXPECT_FALSE(app::WebPageParams::fromParams(nullTitle).theTitle.has_value());
    // The menu's first slot sends no slot number; a tile sends "".
    const app::DealListParams firstSlot{std::nullopt, 1};
    EXPECT_FALSE(firstSlot.toParams().contains("bpnumber"));
    EXPECT_EQ(app::NewsListParams::fromParams({{"actunumber", ""}, {"actutype", 1}}).actunumber, "");
    // Only the sub-category list carries a row number.
    const app::MerchantListParams category{"3", "Mode", "", "", std::nullopt};
    EXPECT_FALSE(category.toParams().contains("catrowid"));
}

TEST(ScreenParams, APhotoThatIsNoNameKeepsItsPlace) {
    const auto p = app::SlideViewParams::fromParams({{"images", {"a.png", 12, "c.png"}}});
    EXPECT_EQ(p.images, (std::vector<std::string>{"a.png", "", "c.png"}));
    EXPECT_EQ(p.start, 1);
    EXPECT_TRUE(app::SlideViewParams::fromParams({{"images", "a.png"}}).images.empty());
}

}  // namespace
