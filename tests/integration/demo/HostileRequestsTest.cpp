// Requests no app sends: a NUL in the path, a Range header of thousands of parts, and enough
// requests to fill the log. The server refuses the first two before any script sees them and keeps
// only the latest requests in its log.
#include <gtest/gtest.h>

#include "tests/integration/demo/DemoClient.h"

namespace {

using demotest::Answer;

class HostileRequests : public demotest::DemoServerTest {
  protected:
    Answer getWithRange(const std::string& path, const std::string& range) {
        httplib::Client client(addresses_.www.substr(0, addresses_.www.size() - 1));
        auto r = client.Get(path, httplib::Headers{{"Range", range}});
        if (!r) return {};
        return Answer{r->status, r->body, r->headers};
    }
    static constexpr const char* kPicture = "/medias/bonsplans/5001.png";
};

TEST_F(HostileRequests, ANulInThePathServesNoFile) {
    const Answer whole = www_->get(kPicture);
    ASSERT_EQ(whole.status, 200);
    const Answer cut = www_->get(std::string(kPicture) + "%00.txt");
    EXPECT_EQ(cut.status, 400);
    EXPECT_TRUE(cut.body.empty());
    EXPECT_EQ(cut.header("X-Demo-Error"), "NUL in the path");
    EXPECT_EQ(server_->requestLog().back().status, 400);
}

TEST_F(HostileRequests, AFewRangesAreServedAndThousandsAreRefused) {
    const Answer whole = www_->get(kPicture);
    ASSERT_EQ(whole.status, 200);
    ASSERT_GT(whole.body.size(), 8u);
    const Answer one = getWithRange(kPicture, "bytes=0-3");
    EXPECT_EQ(one.status, 206);
    EXPECT_EQ(one.body, whole.body.substr(0, 4));

    std::string many = "bytes=0-";
    for (int i = 0; i < 2000; ++i) many += ",0-";
    const Answer refused = getWithRange(kPicture, many);
    EXPECT_EQ(refused.status, 416);
    EXPECT_TRUE(refused.body.empty()) << refused.body.size() << " bytes";
}

TEST_F(HostileRequests, TheLogKeepsTheLatestRequestsOnly) {
    const std::size_t sent = demo::DemoServer::kLogLimit + 25;
    for (std::size_t i = 0; i < sent; ++i) www_->get("/nothing/" + std::to_string(i));
    const auto log = server_->requestLog();
    ASSERT_EQ(log.size(), demo::DemoServer::kLogLimit);
    EXPECT_EQ(log.front().path, "/nothing/25");
    EXPECT_EQ(log.back().path, "/nothing/" + std::to_string(sent - 1));
}

}  // namespace
