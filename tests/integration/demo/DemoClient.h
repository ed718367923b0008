#pragma once

// Talks to a running demo server over loopback as the app does: form posts to the request folder, page
// loads on the edition's web site with one cookie jar, and the decoded replies.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "demo/DemoServer.h"
#include "platform/core/LocalTime.h"

namespace demotest {

using Json = nlohmann::ordered_json;

using platform::localEpoch;  // local dates of the test clock (the test main sets the time zone)

struct Answer {
    int status = 0;  // 0: no answer (connection error or time-out)
    std::string body;
    httplib::Headers headers;

    std::string header(const std::string& key) const {
        auto it = headers.find(key);
        return it == headers.end() ? "" : it->second;
    }
    // The body as JSON; nullopt when it is not JSON.
    std::optional<Json> json() const {
        try {
            return Json::parse(body);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
};

// A client for one of the server's hosts.
class HostClient {
  public:
    explicit HostClient(const std::string& base) : base_(base), client_(base.substr(0, base.size() - 1)) {
        client_.set_read_timeout(10, 0);
    }

    Answer post(const std::string& path, const std::string& body) {
        return answer(client_.Post(path, headers(), body, "application/x-www-form-urlencoded"));
    }
    Answer get(const std::string& path) { return answer(client_.Get(path, headers())); }
    // An address of this host given in full, as found in a reply.
    Answer getAddress(const std::string& address) {
        EXPECT_EQ(address.rfind(base_, 0), 0u) << address << " is not on " << base_;
        return get("/" + address.substr(base_.size()));
    }
    void setReadTimeout(int milliseconds) { client_.set_read_timeout(0, milliseconds * 1000); }
    const std::string& cookie() const { return cookie_; }
    void forgetCookie() { cookie_.clear(); }

  private:
    httplib::Headers headers() const {
        httplib::Headers h;
        if (!cookie_.empty()) h.emplace("Cookie", cookie_);
        return h;
    }
    Answer answer(const httplib::Result& r) {
        if (!r) return {};
        Answer a{r->status, r->body, r->headers};
        std::string set = a.header("Set-Cookie");
        if (!set.empty()) cookie_ = set.substr(0, set.find(';'));
        return a;
    }

    std::string base_;
    httplib::Client client_;
    std::string cookie_;
};

// A running server with a fixed clock and clients for its www and city hosts.
class DemoServerTest : public ::testing::Test {
  protected:
    // Wednesday 13 March 2024, 10:30 in the edition's time zone.
    static int64_t defaultNow() { return localEpoch(2024, 3, 13, 10, 30); }

    void SetUp() override { startServer({}); }

    void startServer(demo::DemoOptions options) {
        if (!options.clock) options.clock = [this] { return now_.load(); };
        server_ = std::make_unique<demo::DemoServer>(std::move(options));
        addresses_ = server_->start();
        www_ = std::make_unique<HostClient>(addresses_.www);
        city_ = std::make_unique<HostClient>(addresses_.city);
    }

    // A form post to the request folder.
    Answer script(const std::string& name, const std::string& body) {
        return www_->post("/app/requestbdd/" + name, body);
    }
    // The JSON reply of a script; fails the test when the reply is not a JSON answer.
    Json scriptJson(const std::string& name, const std::string& body) {
        Answer a = script(name, body);
        EXPECT_EQ(a.status, 200) << name << " " << body << ": " << a.header("X-Demo-Error");
        auto j = a.json();
        EXPECT_TRUE(j.has_value()) << name << " did not answer JSON: " << a.body.substr(0, 200);
        return j.value_or(Json());
    }

    static std::string common() { return "cityCode=selbrine&VERS=20231019"; }

    std::atomic<int64_t> now_ = defaultNow();  // read by the server's threads
    std::unique_ptr<demo::DemoServer> server_;
    demo::DemoAddresses addresses_;
    std::unique_ptr<HostClient> www_, city_;
};

// The items of a CommList in reading order: "comm" + n from `first` until the first missing number.
inline std::vector<Json> commItems(const Json& reply, int first = 1) {
    std::vector<Json> items;
    for (int n = first; reply.contains("comm" + std::to_string(n)); ++n)
        items.push_back(reply["comm" + std::to_string(n)]);
    return items;
}

// Every text of a reply, nested ones included.
inline void collectTexts(const Json& j, std::vector<std::string>& out) {
    if (j.is_string()) out.push_back(j.get<std::string>());
    if (j.is_structured())
        for (const auto& e : j) collectTexts(e, out);
}

}  // namespace demotest
