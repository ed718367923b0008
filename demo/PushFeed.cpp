/*
 * Polls a demo server from a background thread and queues the parsed messages until take()
 * collects them. run() alternates drain() with a wait of one period, which the destructor cuts
 * short. The mutex guards the queue and the stop flag, and is released during each request, so
 * take() does not wait on the network.
 */
#include "demo/PushFeed.h"

#include <httplib.h>

#include <chrono>
#include <optional>

namespace demo {

namespace {

// A loopback server answers at once; a silent one must not hold the feed.
constexpr int kTimeoutMs = 500;
// A queue is emptied in one go, within reason.
constexpr int kMaxPerPoll = 50;

}  // namespace

std::optional<FedPush> parseFedPush(const std::string& body) {
    // With exceptions switched off, malformed text gives a discarded value, which fails the
    // is_object test.
    auto j = nlohmann::json::parse(body, nullptr, false);
    if (!j.is_object() || !j.contains("custom") || !j["custom"].is_object()) return std::nullopt;
    FedPush m;
    if (j.contains("alert") && j["alert"].is_string()) m.alert = j["alert"].get<std::string>();
    if (j.contains("sound") && j["sound"].is_string()) m.sound = j["sound"].get<std::string>();
    m.custom = j["custom"];
    return m;
}

std::optional<PushMessage> parsePushArgument(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        size_t colon = text.find(':', start);
        if (colon == std::string::npos) return std::nullopt;
        parts.push_back(text.substr(start, colon - start));
        start = colon + 1;
    }
    parts.push_back(text.substr(start));
    PushMessage m;
    m.typebp = parts[0];
    m.actnumber = parts[1];
    m.id = parts[2];
    m.titre = parts[3];
    m.message = parts[4];
    m.alert = parts[3];
    return m;
}

PushFeed::PushFeed(std::string www, int periodMs) : www_(std::move(www)), periodMs_(periodMs) {
    // The thread starts only after the address is trimmed, since drain() reads www_ without the
    // lock.
    if (!www_.empty() && www_.back() == '/') www_.pop_back();
    thread_ = std::thread([this] { run(); });
}

PushFeed::~PushFeed() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that run() cannot miss the wake-up between testing the flag and
        // going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::vector<FedPush> PushFeed::take() {
    std::lock_guard lock(mutex_);
    std::vector<FedPush> out;
    out.swap(fetched_);
    return out;
}

void PushFeed::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        lock.unlock();
        drain();
        lock.lock();
        wake_.wait_for(lock, std::chrono::milliseconds(periodMs_), [this] { return stopping_; });
    }
}

void PushFeed::drain() {
    httplib::Client client(www_);
    // The second argument is in microseconds: 500 * 1000 is half a second.
    client.set_connection_timeout(0, kTimeoutMs * 1000);
    client.set_read_timeout(0, kTimeoutMs * 1000);
    for (int i = 0; i < kMaxPerPoll; ++i) {
        auto answer = client.Get("/demo/push/next");
        if (!answer || answer->status != 200) return;
        auto message = parseFedPush(answer->body);
        if (!message) return;
        std::lock_guard lock(mutex_);
        // Ends the batch early on shutdown, so the destructor's join waits for one request at
        // most, not fifty.
        if (stopping_) return;
        fetched_.push_back(std::move(*message));
    }
}

}  // namespace demo
