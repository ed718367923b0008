// The push messages of a running demo server as the desktop app receives them: queued by the
// server's owner or by hand over loopback, fetched by the feed in order, each once.

#include <chrono>
#include <thread>

#include "demo/PushFeed.h"
#include "tests/integration/demo/DemoClient.h"

using namespace demotest;

namespace {

// Puts push messages on the demo server, either by a direct call or through its form, then drains
// a PushFeed until they arrive and compares the alert and the custom payload. The feed is created
// before the messages are queued. The last two tests need no server and check the parsers of a fed
// message and of a typed argument.
class PushFeedTest : public DemoServerTest {
  protected:
    // Takes from the feed until `count` messages came or a generous bound passed.
    std::vector<demo::FedPush> collect(demo::PushFeed& feed, size_t count) {
        std::vector<demo::FedPush> all;
        // Two hundred tries with 25 ms between them make about five seconds. On a timeout the
        // messages received so far are returned, so callers assert the size before indexing.
        for (int i = 0; i < 200 && all.size() < count; ++i) {
            auto some = feed.take();
            all.insert(all.end(), some.begin(), some.end());
            if (all.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return all;
    }
};

TEST_F(PushFeedTest, MessagesQueuedOnTheServerReachTheFeedInOrderOnce) {
    demo::PushFeed feed(server_->addresses().www, 50);
    // The texts are, in order, alert, sound, titre, message, id, typebp and actnumber; the last
    // five form the custom payload.
    server_->queuePush({"Nouveau bon plan", "default", "-20%", "Chez Léa", "5003", "bp", "1"});
    server_->queuePush({"Actualité", "default", "Travaux", "Grande Rue", "7030", "act", "3"});
    auto got = collect(feed, 2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].alert, "Nouveau bon plan");
    EXPECT_EQ(got[0].custom,
              nlohmann::json::parse(
                  R"({"titre":"-20%","message":"Chez Léa","id":"5003","typebp":"bp","actnumber":"1"})"));
    EXPECT_EQ(got[1].custom["typebp"], "act");
    // Gives a repeated message time to show up before the feed is declared empty.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(feed.take().empty()) << "each message is handed out once";
}

TEST_F(PushFeedTest, AMessageQueuedByHandOverLoopbackIsFed) {
    demo::PushFeed feed(server_->addresses().www, 50);
    // The form is decoded on arrival: "+" becomes a space and %25 a percent sign, giving "-50 %".
    // No alert is sent, so the title serves as one.
    Answer queued =
        www_->post("/demo/push", "typebp=bp&actnumber=2&id=5010&titre=Vente+flash&message=-50+%25");
    ASSERT_EQ(queued.status, 200);
    auto got = collect(feed, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].alert, "Vente flash");
    EXPECT_EQ(got[0].custom,
              nlohmann::json::parse(
                  R"({"titre":"Vente flash","message":"-50 %","id":"5010","typebp":"bp","actnumber":"2"})"));
    EXPECT_EQ(www_->post("/demo/push", "titre=sans+type").status, 400) << "typebp and id are required";
}

TEST(PushFeedParse, OnlyMessagesWithACustomPayload) {
    EXPECT_TRUE(demo::parseFedPush(R"({"alert":"a","sound":"default","custom":{"id":"1"}})").has_value());
    EXPECT_FALSE(demo::parseFedPush(R"({"alert":"a"})").has_value());
    // A custom value that is not an object counts as missing.
    EXPECT_FALSE(demo::parseFedPush(R"({"custom":"x"})").has_value());
    EXPECT_FALSE(demo::parseFedPush("not json").has_value());
}

TEST(PushArgument, ReadsTypeChannelIdTitleAndAMessageThatMayHoldColons) {
    // Only the first four colons separate fields; whatever follows is the message, so "9:00" stays
    // whole. Three fields are too few.
    auto m = demo::parsePushArgument("bp:2:5010:Vente flash:Ouvert de 9:00 à 19:00");
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->typebp, "bp");
    EXPECT_EQ(m->actnumber, "2");
    EXPECT_EQ(m->id, "5010");
    EXPECT_EQ(m->titre, "Vente flash");
    EXPECT_EQ(m->alert, "Vente flash");
    EXPECT_EQ(m->message, "Ouvert de 9:00 à 19:00");
    EXPECT_FALSE(demo::parsePushArgument("bp:2:5010").has_value());
    EXPECT_FALSE(demo::parsePushArgument("").has_value());
}

}  // namespace
