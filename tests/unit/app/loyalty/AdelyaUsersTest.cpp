// The stored loyalty member: the last row of myUsers wins, the two mirrored keys follow every read
// and the sign-out, and the sign-out leaves an empty table behind at the next read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AppContext.h"
#include "app/loyalty/AdelyaUsers.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/store/Database.h"

namespace {

class AdelyaUsers : public ::testing::Test {
  protected:
    AdelyaUsers() : ctx(host.platform()) {}

    std::string path() const { return host.files.path(platform::Dir::Documents, app::kAdelyaUsersFile); }
    std::vector<platform::DbRow> rows() const {
        auto db = platform::Database::open(path());
        EXPECT_TRUE(db);
        auto r = db.value.query("SELECT id, idAlpha FROM myUsers ORDER BY id");
        EXPECT_TRUE(r) << r.error;
        return r.value;
    }
    bool tableExists() const {
        auto db = platform::Database::open(path());
        return db && db.value.tableExists("myUsers");
    }

    platform::HeadlessHost host;
    app::AppContext ctx;
};

TEST_F(AdelyaUsers, NoFileIsNoMemberAndLeavesAnEmptyTable) {
    ctx.session.isUserConnected = true;  // whatever an earlier read said
    ctx.session.userAdelyaIdAlpha = "stale";
    EXPECT_FALSE(app::loadAdelyaUser(ctx));
    EXPECT_FALSE(ctx.session.isUserConnected);
    EXPECT_EQ(ctx.session.userAdelyaIdAlpha, "");
    EXPECT_TRUE(rows().empty());
}

TEST_F(AdelyaUsers, WithThreeRowsTheRowSavedLastWins) {
    for (const char* idAlpha : {"ADL1", "ADL3", "ADL2"}) ASSERT_TRUE(app::saveAdelyaUser(ctx, idAlpha));
    EXPECT_FALSE(ctx.session.isUserConnected) << "a save alone does not sign in the keys";

    EXPECT_TRUE(app::loadAdelyaUser(ctx));
    EXPECT_TRUE(ctx.session.isUserConnected);
    EXPECT_EQ(ctx.session.userAdelyaIdAlpha, "ADL2");
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 3u) << "a save deletes no row";
    EXPECT_EQ(stored[0].at("idAlpha"), "ADL1");
    EXPECT_EQ(stored[2].at("idAlpha"), "ADL2");
}

TEST_F(AdelyaUsers, TheSignOutDropsTheTableAndTheNextReadFindsNoMember) {
    ASSERT_TRUE(app::saveAdelyaUser(ctx, "ADL1"));
    ASSERT_TRUE(app::saveAdelyaUser(ctx, "ADL2"));
    ASSERT_TRUE(app::loadAdelyaUser(ctx));

    EXPECT_TRUE(app::removeUserID(ctx));
    EXPECT_FALSE(ctx.session.isUserConnected);
    EXPECT_EQ(ctx.session.userAdelyaIdAlpha, "");
    EXPECT_FALSE(tableExists());

    EXPECT_FALSE(app::loadAdelyaUser(ctx));
    EXPECT_TRUE(tableExists());
    EXPECT_TRUE(rows().empty());

    // Signed in again: the new member alone.
    ASSERT_TRUE(app::saveAdelyaUser(ctx, "ADL9"));
    EXPECT_TRUE(app::loadAdelyaUser(ctx));
    EXPECT_EQ(ctx.session.userAdelyaIdAlpha, "ADL9");
}

TEST_F(AdelyaUsers, AnIdAlphaHoldingSqlIsStoredAsText) {
    const std::string idAlpha = "x'); DROP TABLE myUsers; --";
    ASSERT_TRUE(app::saveAdelyaUser(ctx, idAlpha));
    EXPECT_TRUE(app::loadAdelyaUser(ctx));
    EXPECT_EQ(ctx.session.userAdelyaIdAlpha, idAlpha);
}

TEST_F(AdelyaUsers, AnUnreadableStoreSignsOutAndTheSaveReportsIt) {
    // A folder where the file should be: no connection opens.
    std::filesystem::create_directories(path());
    ctx.session.isUserConnected = true;
    EXPECT_FALSE(app::saveAdelyaUser(ctx, "ADL1"));
    EXPECT_FALSE(app::loadAdelyaUser(ctx));
    EXPECT_FALSE(ctx.session.isUserConnected);
    EXPECT_FALSE(app::removeUserID(ctx));
}

}  // namespace
