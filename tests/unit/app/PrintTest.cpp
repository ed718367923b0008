/*
 * Captures what the app prints through a replaced print sink and compares it line by line. The
 * fixture gathers the lines, and the tests drive plain printing, the table dump and the form of
 * the dump that returns its text. Two rules are checked throughout: the print switch in the
 * globals silences both printing calls, and secret values are masked whether they sit under a
 * telling key or inside ordinary text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/Print.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessHost.h"

namespace {

class PrintTest : public ::testing::Test {
  protected:
    PrintTest() : ctx(host.platform()) {
        platform::setPrintSink([this](std::string_view line) { printed.emplace_back(line); });
    }
    // The sink is set through a free function and would outlive the fixture while still pointing
    // at it, so it is cleared here, before the printed lines are destroyed.
    ~PrintTest() override { platform::setPrintSink({}); }

    std::string all() const {
        std::string out;
        for (const auto& l : printed) out += l + "\n";
        return out;
    }

    platform::HeadlessHost host;
    app::AppContext ctx;
    std::vector<std::string> printed;
};

TEST_F(PrintTest, TheSwitchLetsLinesThroughOrDropsThem) {
    app::print(ctx, "one");
    ctx.globals.printSwitch = false;
    app::print(ctx, "two");
    app::print_r(ctx, platform::Json{{"a", 1}});
    ctx.globals.printSwitch = true;
    app::print(ctx, "three");
    EXPECT_EQ(printed, (std::vector<std::string>{"one", "three"}));
}

// Each key gives "#", one tab per level, "key: value"; a table value follows on the next lines, one
// level deeper; an array counts from 1.
TEST_F(PrintTest, DumpShowsNestedTablesIndented) {
    // Keys come out in alphabetical order, not in the order of the text: infos first although nom
    // is written first.
    const auto table = platform::Json::parse(
        R"({"nom":"Dupont","tags":["a",2,true],"infos":{"ville":"Selbrine","cp":"73420"},"lat":45.5})");
    app::print_r(ctx, table);
    EXPECT_EQ(printed, (std::vector<std::string>{"#\tinfos: ", "#\t\tcp: 73420", "#\t\tville: Selbrine",
                                                 "#\tlat: 45.5", "#\tnom: Dupont", "#\ttags: ", "#\t\t1: a",
                                                 "#\t\t2: 2", "#\t\t3: true"}));
}

// With an indent the dump is returned, not printed, every line one tab deeper per level.
TEST_F(PrintTest, WithAnIndentTheDumpIsReturned) {
    const auto table = platform::Json::parse(R"({"a":1,"b":{"c":"x"},"token":{"v":"z"}})");
    // An indent of 2 adds two tabs to the usual one, so a stands after three and the nested c
    // after four. A table under a secret key is masked whole, and its inner key v does not appear.
    EXPECT_EQ(app::print_r(table, 2), "#\t\t\ta: 1\n#\t\t\tb: \n#\t\t\t\tc: x\n#\t\t\ttoken: ***\n");
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(app::print_r(platform::Json::object(), 0), "");
}

TEST_F(PrintTest, DumpNeverShowsSecrets) {
    // Covers a nested table, a number, and secrets buried in the text of harmless keys such as
    // note, whose other parameters must survive.
    const auto table = platform::Json::parse(R"({
        "email": "a@b.fr", "password": "hunter2", "MotDePasseMdp": "x1",
        "fcmToken": {"value": "tok-123"}, "api_key": 987654, "maptoken": "pk.abc",
        "note": "login?user=a&pwd=s3cr3t&x=1", "header": "Authorization: Bearer abc.def"})");
    app::print_r(ctx, table);
    const std::string out = all();
    for (const char* secret : {"hunter2", "x1", "tok-123", "987654", "pk.abc", "s3cr3t", "abc.def"})
        EXPECT_EQ(out.find(secret), std::string::npos) << secret << " in\n" << out;
    EXPECT_NE(out.find("#\temail: a@b.fr"), std::string::npos);
    EXPECT_NE(out.find("user=a"), std::string::npos);
    EXPECT_NE(out.find("x=1"), std::string::npos);
}

TEST(SecretKeys, NamesThatHoldASecretWordInAnyCase) {
    for (const char* key :
         {"password", "MotDePasseMdp", "fcmToken", "api_key", "Authorization", "PWD", "cookies"})
        EXPECT_TRUE(app::isSecretKey(key)) << key;
    for (const char* key : {"email", "nom", "maVille", "cityCode", "tel"})
        EXPECT_FALSE(app::isSecretKey(key)) << key;
}

TEST_F(PrintTest, PrintMasksSecretsInPlainLines) {
    app::print(ctx, "POST json_login.php mail=a@b.fr&password=hunter2&VERS=20231019");
    app::print(ctx, R"(reply {"token":"abc123","nom":"Martin"})");
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0], "POST json_login.php mail=a@b.fr&password=***&VERS=20231019");
    EXPECT_EQ(printed[1].find("abc123"), std::string::npos);
    EXPECT_NE(printed[1].find("Martin"), std::string::npos);
}

}  // namespace
