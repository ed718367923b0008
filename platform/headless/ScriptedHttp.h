#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/Http.h"
#include "platform/net/PendingReplies.h"

namespace platform {

// One request as the scripted transport saw it.
struct SentRequest {
    RequestId id = 0;
    double time = 0;  // platform clock when it was sent
    std::string url;
    std::string script;  // last path segment without query
    std::string method;
    std::string body;
    std::vector<FormField> fields;  // the body decoded as a form ("k=v&..."); empty otherwise
    std::vector<std::pair<std::string, std::string>> headers;

    // The value of a form field (the last one of that key), or nullopt.
    std::optional<std::string> field(std::string_view key) const;
    // The value of a header (case-insensitive name), or nullopt.
    std::optional<std::string> header(std::string_view name) const;
    // The form field keys in the order they were sent.
    std::vector<std::string> fieldKeys() const;
};

// What the scripted server answers.
struct ScriptedReply {
    int status = 200;
    std::string body;
    double delayMs = 10;        // virtual time before the reply arrives
    bool networkError = false;  // no answer at all: isError with errorMessage
    std::string errorMessage = "offline";
    bool hold = false;    // kept until ScriptedHttp::release(): replies in any order
    bool silent = false;  // never answers: the request runs into its timeout

    static ScriptedReply ok(std::string body, double delayMs = 10);
    static ScriptedReply httpStatus(int status, std::string body = "", double delayMs = 10);
    static ScriptedReply failure(std::string message = "offline", double delayMs = 10);
    // A 200 whose body is cut off mid-document, as a crashed server script leaves it.
    static ScriptedReply broken(double delayMs = 10);
    static ScriptedReply noAnswer();
    ScriptedReply& after(double ms) {
        delayMs = ms;
        return *this;
    }
    ScriptedReply& held() {
        hold = true;
        return *this;
    }
};

// The headless host's transport: replies scripted by the test per script name (the last path
// segment of the address), optionally only for requests that a predicate accepts, delivered after
// a delay of virtual time. A request that no rule answers fails as a network error ("offline")
// after offlineDelayMs. Every request is logged.
class ScriptedHttp : public Http {
  public:
    using Predicate = std::function<bool(const SentRequest&)>;

    ScriptedHttp(RunLoop& loop, const Files* files);
    ~ScriptedHttp() override;

    RequestId request(HttpRequest request, HttpCallback callback, Watch owner = {}) override;
    void cancel(RequestId id) override;

    // Rules. The most recent rule that matches a request answers it; a rule added with once() is used
    // a single time. "*" matches every script. Returns the rule's id.
    int on(std::string script, ScriptedReply reply);
    int on(std::string script, Predicate when, ScriptedReply reply);
    int once(std::string script, ScriptedReply reply);
    int once(std::string script, Predicate when, ScriptedReply reply);
    void removeRule(int id);
    void clearRules();
    // A file served to downloads and GETs of that script name (the last segment of its address).
    int serveFile(std::string name, std::string bytes, double delayMs = 10) {
        return on(std::move(name), ScriptedReply::ok(std::move(bytes), delayMs));
    }
    // Matches requests whose form field `key` equals `value`.
    static Predicate fieldIs(std::string key, std::string value);

    // Every request fails as a network error while offline.
    void setOffline(bool offline) { offline_ = offline; }
    double offlineDelayMs = 50;

    // Held replies, in the order they were held.
    std::size_t heldCount(std::string_view script = {}) const;
    // Lets the oldest held reply of that script (any script when empty) go: it arrives after its
    // delay. False when none was held.
    bool release(std::string_view script = {});
    // Releases the newest held reply first.
    bool releaseNewest(std::string_view script = {});
    void releaseAll();

    const std::vector<SentRequest>& log() const { return log_; }
    std::vector<SentRequest> sentTo(std::string_view script) const;
    std::size_t countTo(std::string_view script) const { return sentTo(script).size(); }
    const SentRequest* last(std::string_view script = {}) const;
    void clearLog() { log_.clear(); }
    // Requests still waiting for their reply (held ones included).
    std::size_t pendingCount() const { return pending_.count(); }

  private:
    struct Rule {
        int id;
        std::string script;
        Predicate when;
        ScriptedReply reply;
        bool once;
    };
    struct Held {
        RequestId id;
        std::string script;
        ScriptedReply reply;
    };
    int addRule(std::string script, Predicate when, ScriptedReply reply, bool once);
    void deliver(RequestId id, const std::string& url, const ScriptedReply& reply);
    bool releaseAt(std::deque<Held>::iterator it);

    PendingReplies pending_;
    std::vector<Rule> rules_;
    std::deque<Held> held_;
    std::vector<SentRequest> log_;
    int nextRule_ = 1;
    bool offline_ = false;
    LifeToken life_;
};

}  // namespace platform
