#pragma once

// The push messages of a demo server, fetched for a running app: a thread of its own asks the www
// host's GET /demo/push/next about once a period and keeps what comes until the app takes it.

#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "demo/DemoServer.h"

namespace demo {

// One message as the push service would hand it to the app: `custom` is the PushPayload.
struct FedPush {
    std::string alert;
    std::string sound;
    nlohmann::json custom = nlohmann::json::object();
};

class PushFeed {
  public:
    // `www` is the base address of the www host ("http://127.0.0.1:41234/").
    explicit PushFeed(std::string www, int periodMs = 1000);
    ~PushFeed();
    PushFeed(const PushFeed&) = delete;
    PushFeed& operator=(const PushFeed&) = delete;

    // The messages fetched since the last call, in the order the server handed them out.
    std::vector<FedPush> take();

  private:
    void run();
    // Every message waiting on the server now.
    void drain();

    std::string www_;
    int periodMs_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<FedPush> fetched_;
    std::thread thread_;
};

// Parses the answer of /demo/push/next; nullopt when it is not a message.
std::optional<FedPush> parseFedPush(const std::string& body);

// A message written on a command line as TYPE:CHANNEL:ID:TITLE:MESSAGE ("bp:2:5010:Vente flash:-50 %"),
// the title also being the alert; the message may hold colons. Nullopt when a part is missing.
std::optional<PushMessage> parsePushArgument(const std::string& text);

}  // namespace demo
