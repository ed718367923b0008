/*
 * Runs the demo's HTTP server: one listener and thread for each of the four host roles, all
 * sharing one fixture and one set of stores. A request goes from its route to serve(), which
 * converts it and hands it to answer(); that applies the delay or failure set for the script,
 * checks the request and calls the handler. serve() then writes the reply and logs it, except for
 * paths under /demo/. One mutex guards the switches, delays, failures, log, addresses and stop
 * flag, and is not held while a handler runs. start() binds every port before it launches a
 * thread, and stop() joins them all before the listeners are destroyed.
 */
#include "demo/DemoServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "demo/Feeds.h"
#include "demo/LoyaltyService.h"
#include "demo/MapTiles.h"
#include "demo/Scripts.h"
#include "demo/Stores.h"

namespace demo {

namespace {

using ScriptFn = Reply (*)(const Context&, const Request&);

// Keyed by the last segment of the path, matched exactly. The map is built on the first call,
// which the language makes thread-safe, and is only read afterwards, so the listeners' threads
// need no lock.
const std::map<std::string, ScriptFn>& requestScripts() {
    static const std::map<std::string, ScriptFn> scripts = {
        {"json_options_multiV.php", optionsScript},
        {"jsonjc.php", contestScript},
        {"json_cat_multiV.php", categoriesScript},
        {"json_bp_multiV.php", dealsScript},
        {"json_actu_v2_multiV.php", newsScript},
        {"json_bp.php", dealListScript},
        {"json_bonplan.php", reservedDealsScript},
        {"json_tourisme.php", tourismNoticeScript},
        {"json_adh.php", memberNoticeScript},
        {"json_cat_bpbis_multiV.php", dealCategoriesScript},
        {"json_search_v2_multiV.php", menuSearchScript},
        {"json_login_theme.php", themesScript},
        {"json_login.php", accountScript},
        {"json.php", merchantLookupScript},
        {"json_fid_kdos.php", giftsScript},
        {"json_multiV.php", merchantsScript},
        {"json_search.php", advancedSearchScript},
        {"json_parking.php", parkingScript},
        {"json_prod_multiV.php", productsScript},
        {"json_cat_prod_multiV.php", productCategoriesScript},
        {"json_photos_ville.php", cityPhotosScript},
    };
    return scripts;
}

// Trailing slashes are ignored: "/panier/vider/" gives "vider", and "/" gives an empty string.
// With no slash before the segment, npos + 1 wraps to 0 and the text is taken from its beginning.
std::string lastSegment(const std::string& path) {
    size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return "";
    size_t start = path.find_last_of('/', end);
    return path.substr(start + 1, end - start);
}

std::string basketCookie(const httplib::Request& r) {
    std::string header = r.get_header_value("Cookie");
    const std::string key = "TAVELOPANIER=";
    size_t pos = header.find(key);
    // A match counts only at the start of the header or after a space or ";", so that a longer
    // cookie name ending in the same letters is passed over: "XTAVELOPANIER=1; TAVELOPANIER=ab"
    // gives "ab".
    while (pos != std::string::npos && pos > 0 && header[pos - 1] != ' ' && header[pos - 1] != ';')
        pos = header.find(key, pos + 1);
    if (pos == std::string::npos) return "";
    // The value runs to the next ";", or to the end of the header when it is the last cookie.
    size_t end = header.find(';', pos);
    return header.substr(pos + key.size(),
                         end == std::string::npos ? std::string::npos : end - pos - key.size());
}

// Binary mode keeps picture bytes as they are. A file that cannot be opened gives nullopt, whereas
// an empty file gives an empty string.
std::optional<std::string> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string contentTypeOf(const std::string& name) {
    if (name.ends_with(".css")) return "text/css";
    if (name.ends_with(".js")) return "application/javascript";
    // The fallback suits the Leaflet route, the one caller, whose pattern lets through just .css,
    // .js and .png names.
    return "image/png";
}

// Decides the form of a refusal: an HTML page for the city host and the page_ scripts, the plain
// refuse() reply for the rest.
bool isPage(const Request& req) {
    return req.host == HostRole::City || req.script.starts_with("page_");
}

// The byte ranges a request may ask for in one Range header; beyond, the reply would be the body
// repeated once per range.
constexpr std::size_t kMaxRanges = 8;

// Why the request is refused before any script sees it, with its status; nothing when it may go on.
std::optional<std::pair<int, std::string>> refusedOutright(const httplib::Request& in) {
    // A decoded path holding a NUL ("%00") would name another file than the one asked for.
    if (in.path.find('\0') != std::string::npos) return std::pair{400, std::string("NUL in the path")};
    // Eight ranges still pass; the ninth brings the refusal.
    if (in.ranges.size() > kMaxRanges) return std::pair{416, std::string("too many ranges")};
    return std::nullopt;
}

}  // namespace

std::string_view hostRoleName(HostRole role) {
    switch (role) {
        case HostRole::Www:
            return "www";
        case HostRole::City:
            return "city";
        case HostRole::Bare:
            return "bare";
        case HostRole::Loyalty:
            return "loyalty";
    }
    // Reached only by a value outside the enumeration, since every role returns above.
    return "?";
}

std::optional<std::string> LoggedRequest::field(std::string_view key) const {
    // The form goes first: when a key is in both, the query's value is hidden.
    if (auto v = findField(form, key)) return v;
    return findField(query, key);
}

struct DemoServer::Impl {
    DemoOptions options;
    // Empty until start() loads it. answer() dereferences it without a test, which holds because
    // no listener runs before that.
    std::optional<Fixture> fixture;
    DemoAddresses addresses;
    // These stores belong to the server and not to a run: neither start() nor stop() empties them,
    // so baskets, messages and saved choices outlast a restart of the same object.
    BasketStore baskets;
    PushRegistry push;
    ThemeChoices themeChoices;
    AccountBook accounts;

    // Must stay at one address while its thread runs, as the thread works through a plain pointer
    // to it; hence the unique_ptr in the list.
    struct Listener {
        HostRole role;
        httplib::Server server;
        std::thread thread;
        std::atomic<bool> done{false};  // its accept loop has returned
    };
    std::vector<std::unique_ptr<Listener>> listeners;

    mutable std::mutex mutex;  // switches, log and the stop flag
    std::condition_variable stopping;
    // True at first, so running() is false before the first start().
    bool stopped = true;
    Switches switches;
    // Keyed by script name, that is the last path segment, as are the failures. A script without
    // an entry has no delay.
    std::map<std::string, int> delays;
    std::map<std::string, Failure> failures;
    std::deque<LoggedRequest> log;

    // The pointer to member lets the four public setters share one locked write.
    void setSwitch(bool Switches::*which, bool on) {
        std::lock_guard lock(mutex);
        switches.*which = on;
    }

    // A clock given in the options replaces the system's, which lets a caller fix the time that
    // scripts see.
    int64_t now() const { return options.clock ? options.clock() : static_cast<int64_t>(std::time(nullptr)); }

    void routes(Listener& l);
    // Gives the folder without a version suffix; callers append "-1.5.1" for the second copy.
    std::string leafletDir() const {
        return options.leafletDir.empty() ? std::string(TAVELO_LEAFLET_DIR) : options.leafletDir;
    }
    void serve(HostRole role, const httplib::Request& in, httplib::Response& out,
               const std::function<Reply(const Context&, const Request&)>& handler);
    Reply answer(Request& req, const std::function<Reply(const Context&, const Request&)>& handler);
};

// httplib tries the patterns in the order they were added, so the catch-all ones must stay at the
// very end: placed earlier, they would swallow the routes after them.
void DemoServer::Impl::routes(Listener& l) {
    using H = httplib::Request;
    auto& s = l.server;
    HostRole role = l.role;
    // Wraps a handler so that it passes through serve(). The role and handler are captured by
    // value because the closures live on in the server after routes() has returned.
    auto route = [this, role](auto handler) {
        return [this, role, handler](const H& in, httplib::Response& out) { serve(role, in, out, handler); };
    };
    if (role == HostRole::Www) {
        // All request scripts share this pattern; the name is then looked up in the table, so a
        // new script needs an entry there and not a route.
        s.Post(R"(/app/requestbdd/([^/]+))", route([](const Context& ctx, const Request& req) -> Reply {
                   auto it = requestScripts().find(req.script);
                   if (it == requestScripts().end()) return refuse("unknown script " + req.script, 404);
                   return it->second(ctx, req);
               }));
        s.Get("/app/requestbdd/page_ville_webviewautresvilles.php", route(otherEditionsPage));
        s.Get("/app/requestbdd/page_ville_webviewinfo.php", route(cityInfoPage));
        s.Get("/administration/push/php/fcm/token.php", route(pushRegistration));
        s.Get(R"(/site/(.+))", route(siteFolder));
        s.Get(R"(/medias/(.+))", route([](const Context& ctx, const Request& req) -> Reply {
                  // The public folder is "medias" but the fixture keeps the files under "images".
                  auto bytes = ctx.fx.readFile("images/" + req.pathParts.at(0));
                  if (!bytes) return refuse("no such picture", 404);
                  return {200, std::move(*bytes), "image/png"};
              }));
        // The map pages' Leaflet files, as published (their digests unchanged), and their tiles:
        // the map overlay's Leaflet under demo/leaflet/, the car parks map's 1.5.1 under
        // demo/leaflet-1.5.1/ (fetched into the folder of that suffix). The pages are files of the
        // app: the browser asks for the files across origins.
        for (const std::string version : {"", "-1.5.1"}) {
            std::string dotted;
            // The path is a regular expression, so each dot gets a backslash: "-1.5.1" becomes
            // "-1\.5\.1". Unescaped, a dot would match any character.
            for (char c : version) dotted += c == '.' ? std::string("\\.") : std::string(1, c);
            s.Get("/demo/leaflet" + dotted + R"(/(leaflet\.css|leaflet\.js|images/[a-z0-9-]+\.png))",
                  route([this, version](const Context&, const Request& req) -> Reply {
                      const std::string& name = req.pathParts.at(0);
                      auto bytes = readWhole(leafletDir() + version + "/" + name);
                      if (!bytes) return refuse("Leaflet" + version + " is not fetched: run ./setup", 404);
                      Reply r{200, std::move(*bytes), contentTypeOf(name)};
                      r.headers.emplace_back("Access-Control-Allow-Origin", "*");
                      return r;
                  }));
        }
        // The digit limits keep the conversions below in range: two digits for the first number
        // and seven for the others cannot overflow std::stoi or std::stol.
        s.Get(R"(/demo/tiles/(\d{1,2})/(\d{1,7})/(\d{1,7})\.svg)",
              route([](const Context& ctx, const Request& req) -> Reply {
                  auto tile = mapTile(ctx.fx, std::stoi(req.pathParts.at(0)), std::stol(req.pathParts.at(1)),
                                      std::stol(req.pathParts.at(2)));
                  if (!tile) return refuse("no such tile", 404);
                  return {200, std::move(*tile), "image/svg+xml"};
              }));
        s.Get("/demo/push/next", route([](const Context& ctx, const Request&) -> Reply {
                  auto m = ctx.push.next();
                  // An empty queue is not an error: 204 tells the polling side that there is
                  // nothing to show.
                  if (!m) return {204, "", "application/json"};
                  Json custom = {{"titre", m->titre},
                                 {"message", m->message},
                                 {"id", m->id},
                                 {"typebp", m->typebp},
                                 {"actnumber", m->actnumber}};
                  return Reply::json({{"alert", m->alert}, {"sound", m->sound}, {"custom", custom}});
              }));
        // Queues a message by hand while the app runs: the form gives the payload.
        s.Post("/demo/push", route([](const Context& ctx, const Request& req) -> Reply {
                   // Only the presence of the two fields is tested; an empty value gets through.
                   if (!req.field("typebp") || !req.field("id"))
                       return refuse("typebp and id are required", 400);
                   PushMessage m;
                   m.typebp = req.text("typebp");
                   m.actnumber = req.field("actnumber").value_or("1");
                   m.id = req.text("id");
                   m.titre = req.text("titre");
                   m.message = req.text("message");
                   // Without an alert the title serves, so `titre` must be filled before this
                   // line.
                   m.alert = req.field("alert").value_or(m.titre);
                   ctx.push.queue(std::move(m));
                   return Reply::json({{"queued", true}});
               }));
    } else if (role == HostRole::Loyalty) {
        s.Post("/apiv1/webapi.do", route(loyaltyService));
        s.Get("/fiche_formulaire_orvel_app.php", route(loyaltySignUpPage));
    } else if (role == HostRole::City) {
        s.Get("/", route(siteRoot));
        s.Get("/commercants/", route(sitePage));
        s.Get("/jeux-concours/index-mobil.html", route(sitePage));
        s.Get(R"(/rubriques/([^/]+\.html))", route(sitePage));
        s.Get("/ajax/ajoutPanier/", route(basketAdd));
        s.Get("/panier/", route(basketPage));
        s.Get("/panier/retirer/", route(basketEdit));
        s.Get("/panier/vider/", route(basketEdit));
        s.Get("/panier/commande/", route(basketOrder));
        s.Get("/ajax/majMiniPanierAppli/", route(basketStatus));
        s.Get("/ajax/majMiniPanierAppli/fin/", route(basketStatusEnd));
        // The empty group keeps the captures aligned with the next pattern: "/c/12/" gives "c",
        // "", "12" and "/b2/7/" gives "b", "2", "7", so sharePage finds the number third in both
        // cases.
        s.Get(R"(/(c|p)()/(\d{1,9})/)", route(sharePage));
        s.Get(R"(/(b|a)(\d?)/(\d{1,9})/)", route(sharePage));
        s.Get(R"(/(vitrine|boutique|rdv)/(\d{1,9})/)", route(merchantPage));
    }
    // Everything else: not found, and logged like any request.
    auto notFound = route([](const Context& ctx, const Request& req) -> Reply {
        return isPage(req) ? refusePage(ctx, "Cette page n'existe pas.", 404) : refuse("not found", 404);
    });
    s.Get(".*", notFound);
    s.Post(".*", notFound);
    s.Put(".*", notFound);
    s.Delete(".*", notFound);
}

Reply DemoServer::Impl::answer(Request& req,
                               const std::function<Reply(const Context&, const Request&)>& handler) {
    Switches sw;
    int delay = 0;
    Failure failure = Failure::None;
    // Control paths are exempt from delays and failures, so the demo can still be steered while
    // its scripts are made to fail.
    bool control = req.path.starts_with("/demo/");
    {
        // Everything needed is copied under one short lock. The handler then works without it, and
        // a switch flipped meanwhile affects only later requests.
        std::lock_guard lock(mutex);
        sw = switches;
        if (!control) {
            if (auto it = delays.find(req.script); it != delays.end()) delay = it->second;
            if (auto it = failures.find(req.script); it != failures.end()) failure = it->second;
        }
    }
    if (delay > 0) {
        std::unique_lock lock(mutex);
        // Waiting on the condition releases the mutex, so other requests go on. A stop() ends the
        // wait early instead of being held up for the full delay; the request is then still
        // answered.
        stopping.wait_for(lock, std::chrono::milliseconds(delay), [this] { return stopped; });
    }
    // Returns before the check and the handler, so a script failing this way changes nothing in
    // the stores.
    if (failure == Failure::ServerError) {
        Reply r = Reply::html("<html><body><h1>500 Internal Server Error</h1></body></html>", 500);
        r.error = "failing script";
        return r;
    }
    // The clock is read once, so the timestamp and the local time in the context describe the same
    // instant.
    int64_t t = now();
    Context ctx{*fixture, sw, addresses, t, localNow(t), baskets, push, themeChoices, accounts};
    Reply reply;
    // A request that breaks a rule never reaches its handler, which may therefore rely on what
    // checkRequest has verified.
    if (auto error = checkRequest(ctx, req)) {
        reply = isPage(req) ? refusePage(ctx, *error) : refuse(*error);
    } else {
        // Turns a handler's exception, such as a missing JSON key or a number that does not parse,
        // into a 500 with its message, instead of letting it leave the server's callback.
        try {
            reply = handler(ctx, req);
        } catch (const std::exception& e) {
            reply = refuse(std::string("server fault: ") + e.what(), 500);
        }
    }
    // Applied after the handler, whose effects on the stores therefore remain. The status becomes
    // 200 even for a refusal, the body is cut to half, rounded down (7 bytes leave 3), and a
    // redirect loses its Location so that the client does not follow it.
    if (failure == Failure::BrokenBody) {
        reply.status = 200;
        reply.body = reply.body.substr(0, reply.body.size() / 2);
        std::erase_if(reply.headers, [](const auto& h) { return h.first == "Location"; });
        reply.error = "broken body";
    }
    return reply;
}

void DemoServer::Impl::serve(HostRole role, const httplib::Request& in, httplib::Response& out,
                             const std::function<Reply(const Context&, const Request&)>& handler) {
    Request req;
    req.host = role;
    req.method = in.method;
    req.path = in.path;
    req.script = lastSegment(in.path);
    // The query is taken from the raw target because rawQueryValue needs it undecoded;
    // parseFormText gives the decoded fields beside it.
    size_t q = in.target.find('?');
    if (q != std::string::npos) req.rawQuery = in.target.substr(q + 1);
    req.query = parseFormText(req.rawQuery);
    // Only a POST body is read as form fields. The raw body is kept for every method.
    if (in.method == "POST") req.form = parseFormText(in.body);
    req.body = in.body;
    req.authorization = in.get_header_value("Authorization");
    req.cookie = basketCookie(in);
    // Match 0 is the whole path, so starting at 1 makes pathParts[0] the pattern's first group.
    for (size_t i = 1; i < in.matches.size(); ++i) req.pathParts.push_back(in.matches[i].str());

    Reply reply;
    if (auto refused = refusedOutright(in)) {
        // No body: the server would otherwise apply the ranges to it.
        reply = refuse(refused->second, refused->first);
    } else {
        reply = answer(req, handler);
    }

    // The server cuts a reply to the ranges asked for: it then is a partial reply, never a whole one.
    out.status = reply.status == 200 && !in.ranges.empty() ? 206 : reply.status;
    for (const auto& [k, v] : reply.headers) out.set_header(k.c_str(), v);
    if (!reply.error.empty()) out.set_header("X-Demo-Error", reply.error);
    out.set_content(reply.body, reply.contentType.c_str());

    if (req.path.starts_with("/demo/")) return;  // the host's own polling is not part of the protocol
    // The values follow the order of LoggedRequest's fields, with the headers left empty for the
    // loop below. The status is the script's own: a reply sent as 206 for a range is logged as
    // 200.
    LoggedRequest entry{role,     req.method, req.path,     req.script, req.query,
                        req.form, {},         reply.status, reply.error};
    for (const auto& [k, v] : in.headers) {
        // The cookie is left out of the log. The other four names are entries that httplib adds
        // itself, not headers sent by the client.
        if (k == "Cookie" || k == "REMOTE_ADDR" || k == "REMOTE_PORT" || k == "LOCAL_ADDR" ||
            k == "LOCAL_PORT")
            continue;
        entry.headers.emplace_back(k, v);
    }
    std::lock_guard lock(mutex);
    log.push_back(std::move(entry));
    // One entry comes in and at most one goes out, so the log never stays above its limit and the
    // oldest requests are lost first.
    if (log.size() > DemoServer::kLogLimit) log.pop_front();
}

DemoServer::DemoServer(DemoOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    // The order must match the fields of Switches. The values are read from impl_, since `options`
    // has just been moved from.
    impl_->switches = {impl_->options.multiTown, impl_->options.extraSlots, impl_->options.updateRequired,
                       impl_->options.contestRunning};
}

DemoServer::~DemoServer() {
    // Destroying a std::thread that is still joinable ends the program, so the threads must be
    // joined before the members go.
    stop();
}

DemoAddresses DemoServer::start() {
    // A second start while running changes nothing and returns the current addresses.
    if (running()) return addresses();
    auto& d = *impl_;
    std::string folder = d.options.fixturesDir.empty() ? std::string(TAVELO_SOURCE_DIR) + "/demo/fixtures"
                                                       : d.options.fixturesDir;
    // Loaded before any port is bound, so that an exception here leaves no listener behind.
    d.fixture = Fixture::load(folder);

    // The order is relied on below, where bases[0] to bases[3] become the addresses in the same
    // sequence.
    const std::pair<HostRole, int> hosts[] = {{HostRole::Www, d.options.wwwPort},
                                              {HostRole::City, d.options.cityPort},
                                              {HostRole::Bare, d.options.barePort},
                                              {HostRole::Loyalty, d.options.loyaltyPort}};
    std::vector<std::string> bases;
    for (const auto& [role, wanted] : hosts) {
        auto l = std::make_unique<Impl::Listener>();
        l->role = role;
        // One request per connection, each reply saying so ("Connection: close"): a connection kept
        // open for the next request holds one of the server's threads in a loop that wakes every
        // few milliseconds until the keep-alive time has passed, for seconds after each burst of
        // requests (the app's start-up leaves six such connections open through the splash). A
        // connection the client opened and has sent nothing on (one more than its requests needed)
        // is closed after a second instead of five.
        l->server.set_keep_alive_max_count(1);
        l->server.set_keep_alive_timeout(1);
        d.routes(*l);
        int port = wanted;
        // A wanted port of 0 lets the system choose a free one, and the number obtained goes into
        // the address. A given port is taken or fails, with no fallback to another.
        if (wanted == 0)
            port = l->server.bind_to_any_port(d.options.bindHost);
        else if (!l->server.bind_to_port(d.options.bindHost, wanted))
            port = -1;
        if (port <= 0) {
            // No thread has been started yet, so the listeners already bound can simply be
            // destroyed. `stopped` is still true, and start() may be called again.
            d.listeners.clear();
            throw std::runtime_error("demo server: cannot listen on " + d.options.bindHost + " for the " +
                                     std::string(hostRoleName(role)) + " host");
        }
        // The final slash matters: Context::url appends a path straight to this base.
        bases.push_back("http://" + d.options.bindHost + ":" + std::to_string(port) + "/");
        d.listeners.push_back(std::move(l));
    }
    {
        // Must come before the threads: a request served while `stopped` was still true would skip
        // its delay at once, and could see addresses not yet filled in.
        std::lock_guard lock(d.mutex);
        d.addresses = {bases[0], bases[1], bases[2], bases[3]};
        d.stopped = false;
    }
    for (auto& l : d.listeners) {
        // The thread borrows the listener, which the list owns until stop() has joined it. `done`
        // is set however the loop ends, so the wait below also finishes if listening fails.
        l->thread = std::thread([l = l.get()] {
            l->server.listen_after_bind();
            l->done = true;
        });
    }
    // A stop asked before an accept loop runs would be lost: start returns once every loop runs.
    for (auto& l : d.listeners)
        while (!l->server.is_running() && !l->done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return d.addresses;
}

void DemoServer::stop() {
    auto& d = *impl_;
    {
        // Setting the flag under the mutex ensures that a delayed reply either sees it before
        // waiting or is woken by the notification.
        std::lock_guard lock(d.mutex);
        d.stopped = true;
    }
    d.stopping.notify_all();
    // start() returned once every accept loop ran, so one stop each ends them (a second stop of a
    // listener that is still finishing a reply must not be sent).
    for (auto& l : d.listeners)
        if (!l->done) l->server.stop();
    // Joined without holding the mutex, because a request that is finishing needs it to write its
    // log entry.
    for (auto& l : d.listeners)
        if (l->thread.joinable()) l->thread.join();
    // Only now is no thread using its listener. With the list empty, a further stop(), such as the
    // destructor's, has nothing left to do.
    d.listeners.clear();
}

bool DemoServer::running() const {
    // Tells what was last asked, not whether a thread is still busy: it turns false at the
    // beginning of stop(), before the joins.
    std::lock_guard lock(impl_->mutex);
    return !impl_->stopped;
}

bool DemoServer::servesLeaflet() const {
    // Tests one file as a sign for the whole folder, and needs no running server.
    return std::ifstream(impl_->leafletDir() + "/leaflet.js").good();
}

bool DemoServer::servesParkingLeaflet() const {
    // The suffix is joined to the folder's name and is not a subfolder: "lib" gives
    // "lib-1.5.1/leaflet.js".
    return std::ifstream(impl_->leafletDir() + "-1.5.1/leaflet.js").good();
}

DemoAddresses DemoServer::addresses() const {
    std::lock_guard lock(impl_->mutex);
    // Empty before the first start(). After a stop() the last addresses remain, though with port 0
    // the next start may give others.
    return impl_->addresses;
}

std::vector<LoggedRequest> DemoServer::requestLog() const {
    std::lock_guard lock(impl_->mutex);
    // A copy, oldest first, which the caller can read while new requests are being logged.
    return {impl_->log.begin(), impl_->log.end()};
}

void DemoServer::clearLog() {
    std::lock_guard lock(impl_->mutex);
    impl_->log.clear();
}

void DemoServer::setSlowReply(const std::string& script, int milliseconds) {
    std::lock_guard lock(impl_->mutex);
    // Zero or a negative number removes the delay. A reply already waiting keeps the delay it
    // began with.
    if (milliseconds > 0)
        impl_->delays[script] = milliseconds;
    else
        impl_->delays.erase(script);
}

void DemoServer::setFailure(const std::string& script, Failure failure) {
    std::lock_guard lock(impl_->mutex);
    // None is stored as the absence of an entry, which is how answer() reads it.
    if (failure == Failure::None)
        impl_->failures.erase(script);
    else
        impl_->failures[script] = failure;
}

void DemoServer::setUpdateRequired(bool on) {
    // Like the other switches, this takes effect with the next request that copies them in
    // answer().
    impl_->setSwitch(&Switches::updateRequired, on);
}

void DemoServer::setMultiTown(bool on) {
    impl_->setSwitch(&Switches::multiTown, on);
}

void DemoServer::setExtraSlots(bool on) {
    impl_->setSwitch(&Switches::extraSlots, on);
}

void DemoServer::setContestRunning(bool on) {
    impl_->setSwitch(&Switches::contestRunning, on);
}

void DemoServer::queuePush(PushMessage message) {
    // The same queue that POST /demo/push fills and /demo/push/next reads. The server's own mutex
    // is not taken here.
    impl_->push.queue(std::move(message));
}

std::vector<std::string> DemoServer::pushTokens() const {
    return impl_->push.tokens();
}

}  // namespace demo
