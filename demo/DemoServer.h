#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace demo {

// The hosts the app addresses by different names; each one gets its own loopback listener.
enum class HostRole {
    Www,      // request folder, push folder, pictures
    City,     // the edition's web site (CitySite)
    Bare,     // the bare hosting domain
    Loyalty,  // the outside loyalty service
};
std::string_view hostRoleName(HostRole role);

// Base addresses of the listeners, each ending in "/", e.g. "http://127.0.0.1:41234/".
struct DemoAddresses {
    std::string www, city, bare, loyalty;
    // The folder of the XML feeds, on the www host.
    std::string site() const { return www + "site/"; }
    // The map page's Leaflet files (leaflet.css, leaflet.js, images/) and its tiles' address
    // template, on the www host.
    std::string leaflet() const { return www + "demo/leaflet/"; }
    std::string tiles() const { return www + "demo/tiles/{z}/{x}/{y}.svg"; }
    // The car parks map's Leaflet 1.5.1 files, on the www host.
    std::string parkingLeaflet() const { return www + "demo/leaflet-1.5.1/"; }
};

// How a failing script answers.
enum class Failure {
    None,
    ServerError,  // HTTP 500 with an error page
    BrokenBody,   // HTTP 200 with the reply cut in half
};

// A push message as the push service would deliver it; `custom` is the app's payload.
struct PushMessage {
    std::string alert;
    std::string sound = "default";
    std::string titre, message, id, typebp, actnumber;
};

struct DemoOptions {
    // Folder of the fixture edition; empty: the source tree's demo/fixtures.
    std::string fixturesDir;
    // Folder of the published Leaflet package's files (as `setup` fetches them); empty: the build's.
    std::string leafletDir;
    std::string bindHost = "127.0.0.1";
    // Listener ports; 0 picks a free port.
    int wwwPort = 0, cityPort = 0, barePort = 0, loyaltyPort = 0;
    // Epoch seconds of "now"; empty: the system clock. Dates of the fixture are resolved against it,
    // in the process's local time zone.
    std::function<int64_t()> clock;
    // First values of the run-time switches.
    bool multiTown = false;
    bool extraSlots = true;
    bool updateRequired = false;
    bool contestRunning = true;
};

using Fields = std::vector<std::pair<std::string, std::string>>;

// One request as the server received it.
struct LoggedRequest {
    HostRole host = HostRole::Www;
    std::string method;
    std::string path;
    std::string script;  // the last segment of the path: the name the switches use
    Fields query;        // decoded, in the order sent
    Fields form;         // the decoded form body, in the order sent
    Fields headers;      // without cookies
    int status = 0;
    std::string error;  // why the request was refused, empty when it was answered

    // The value of a form field, else of a query field.
    std::optional<std::string> field(std::string_view key) const;
};

// The demo content server of the "Selbrine" edition. Thread-safe: the switches, the log and the push
// queue may be used from any thread while the listeners run.
class DemoServer {
  public:
    // The app-link prefix that the other-editions page puts in front of addresses to open outside the app.
    static constexpr std::string_view kAppLinkPrefix = "tavelolink://";
    // The start-up BasketSummary of an empty basket (Base64 of its JSON text).
    static constexpr std::string_view kEmptyBasketSummary =
        "eyJjb2RlIjoyMDAsIm1lc3NhZ2UiOiJNYWogbWluaSBwYW5pZXIiLCJuYlByb2QiOm51bGwsInR5cGVQYW5pZXIiOm51bGx9";

    explicit DemoServer(DemoOptions options = {});
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    // Loads the fixtures and starts the listeners on their own threads; returns their addresses.
    // Throws std::runtime_error when the fixtures cannot be read or a port cannot be bound.
    DemoAddresses start();
    // Stops the listeners and waits for their threads. Safe to call twice.
    void stop();
    bool running() const;
    DemoAddresses addresses() const;
    // Whether the Leaflet files are there to serve (the map page stays empty without them).
    bool servesLeaflet() const;
    // Whether the car parks map's Leaflet 1.5.1 files are there to serve (fetched beside the others,
    // in the folder of the same name followed by "-1.5.1").
    bool servesParkingLeaflet() const;

    // The latest kLogLimit requests, oldest first: a long run does not grow the log without bound.
    static constexpr std::size_t kLogLimit = 4000;
    std::vector<LoggedRequest> requestLog() const;
    void clearLog();

    // Switches, effective from the next request.
    void setSlowReply(const std::string& script, int milliseconds);  // 0 removes the delay
    void setFailure(const std::string& script, Failure failure);
    void setUpdateRequired(bool on);
    void setMultiTown(bool on);
    void setExtraSlots(bool on);
    void setContestRunning(bool on);

    // Push messages, handed out one by one by GET /demo/push/next on the www host.
    void queuePush(PushMessage message);
    // Device tokens currently registered through the push folder.
    std::vector<std::string> pushTokens() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace demo
