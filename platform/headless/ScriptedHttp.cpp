#include "platform/headless/ScriptedHttp.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::vector<FormField> decodeForm(std::string_view body) {
    std::vector<FormField> out;
    if (body.empty()) return out;
    std::size_t i = 0;
    while (i <= body.size()) {
        std::size_t amp = std::min(body.find('&', i), body.size());
        std::string_view pair = body.substr(i, amp - i);
        if (!pair.empty()) {
            std::size_t eq = pair.find('=');
            if (eq == std::string_view::npos) {
                out.push_back({formDecode(pair), ""});
            } else {
                out.push_back({formDecode(pair.substr(0, eq)), formDecode(pair.substr(eq + 1))});
            }
        }
        i = amp + 1;
    }
    return out;
}

bool scriptMatches(std::string_view want, std::string_view script) {
    return want.empty() || want == script;
}

}  // namespace

std::optional<std::string> SentRequest::field(std::string_view key) const {
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
        if (it->key == key) return it->value;
    return std::nullopt;
}

std::optional<std::string> SentRequest::header(std::string_view name) const {
    for (auto& [k, v] : headers)
        if (equalsNoCase(k, name)) return v;
    return std::nullopt;
}

std::vector<std::string> SentRequest::fieldKeys() const {
    std::vector<std::string> keys;
    for (auto& f : fields) keys.push_back(f.key);
    return keys;
}

ScriptedReply ScriptedReply::ok(std::string body, double delayMs) {
    ScriptedReply r;
    r.body = std::move(body);
    r.delayMs = delayMs;
    return r;
}

ScriptedReply ScriptedReply::httpStatus(int status, std::string body, double delayMs) {
    ScriptedReply r;
    r.status = status;
    r.body = std::move(body);
    r.delayMs = delayMs;
    return r;
}

ScriptedReply ScriptedReply::failure(std::string message, double delayMs) {
    ScriptedReply r;
    r.status = 0;
    r.networkError = true;
    r.errorMessage = std::move(message);
    r.delayMs = delayMs;
    return r;
}

ScriptedReply ScriptedReply::broken(double delayMs) {
    return ok("{\"comm1\":{\"asnumber\":\"as1\",\"nom\":\"Cr", delayMs);
}

ScriptedReply ScriptedReply::noAnswer() {
    ScriptedReply r;
    r.silent = true;
    return r;
}

ScriptedHttp::ScriptedHttp(RunLoop& loop, const Files* files) : Http(loop, files), pending_(loop) {}

ScriptedHttp::~ScriptedHttp() = default;

int ScriptedHttp::addRule(std::string script, Predicate when, ScriptedReply reply, bool once) {
    const int id = nextRule_++;
    if (script == "*") script.clear();
    rules_.push_back({id, std::move(script), std::move(when), std::move(reply), once});
    return id;
}

int ScriptedHttp::on(std::string script, ScriptedReply reply) {
    return addRule(std::move(script), {}, std::move(reply), false);
}
int ScriptedHttp::on(std::string script, Predicate when, ScriptedReply reply) {
    return addRule(std::move(script), std::move(when), std::move(reply), false);
}
int ScriptedHttp::once(std::string script, ScriptedReply reply) {
    return addRule(std::move(script), {}, std::move(reply), true);
}
int ScriptedHttp::once(std::string script, Predicate when, ScriptedReply reply) {
    return addRule(std::move(script), std::move(when), std::move(reply), true);
}

void ScriptedHttp::removeRule(int id) {
    std::erase_if(rules_, [id](const Rule& r) { return r.id == id; });
}

void ScriptedHttp::clearRules() {
    rules_.clear();
}

ScriptedHttp::Predicate ScriptedHttp::fieldIs(std::string key, std::string value) {
    return [key = std::move(key), value = std::move(value)](const SentRequest& r) {
        return r.field(key) == value;
    };
}

RequestId ScriptedHttp::request(HttpRequest request, HttpCallback callback, Watch owner) {
    const RequestId id = pending_.open(request, std::move(callback), std::move(owner));
    SentRequest sent;
    sent.id = id;
    sent.time = loop().now();
    sent.url = request.url;
    sent.script = scriptName(request.url);
    sent.method = request.method;
    sent.body = request.body;
    sent.headers = request.headers;
    auto type = sent.header("Content-Type");
    if (!type || type->find("json") == std::string::npos) sent.fields = decodeForm(request.body);
    log_.push_back(sent);

    const Rule* match = nullptr;
    if (!offline_) {
        for (auto it = rules_.rbegin(); it != rules_.rend(); ++it) {
            if (scriptMatches(it->script, sent.script) && (!it->when || it->when(sent))) {
                match = &*it;
                break;
            }
        }
    }
    if (!match) {
        deliver(id, request.url, ScriptedReply::failure("offline", offlineDelayMs));
        return id;
    }
    ScriptedReply reply = match->reply;
    if (match->once) removeRule(match->id);
    if (reply.silent) return id;
    if (reply.hold) {
        held_.push_back({id, sent.script, std::move(reply)});
        return id;
    }
    deliver(id, request.url, reply);
    return id;
}

void ScriptedHttp::deliver(RequestId id, const std::string& url, const ScriptedReply& reply) {
    HttpResponse response;
    response.isError = reply.networkError;
    response.status = reply.networkError ? 0 : reply.status;
    response.response = reply.networkError ? std::string() : reply.body;
    response.errorMessage = reply.networkError ? reply.errorMessage : std::string();
    response.url = url;
    loop().post(
        [this, id, response = std::move(response)]() mutable { pending_.finish(id, std::move(response)); },
        reply.delayMs, life_.watch());
}

void ScriptedHttp::cancel(RequestId id) {
    pending_.cancel(id);
    std::erase_if(held_, [id](const Held& h) { return h.id == id; });
}

std::size_t ScriptedHttp::heldCount(std::string_view script) const {
    return static_cast<std::size_t>(std::count_if(
        held_.begin(), held_.end(), [&](const Held& h) { return scriptMatches(script, h.script); }));
}

bool ScriptedHttp::releaseAt(std::deque<Held>::iterator it) {
    Held h = std::move(*it);
    held_.erase(it);
    auto entry = std::find_if(log_.begin(), log_.end(), [&](const SentRequest& s) { return s.id == h.id; });
    h.reply.hold = false;
    deliver(h.id, entry != log_.end() ? entry->url : std::string(), h.reply);
    return true;
}

bool ScriptedHttp::release(std::string_view script) {
    auto it = std::find_if(held_.begin(), held_.end(),
                           [&](const Held& h) { return scriptMatches(script, h.script); });
    return it != held_.end() && releaseAt(it);
}

bool ScriptedHttp::releaseNewest(std::string_view script) {
    for (auto it = held_.end(); it != held_.begin();) {
        --it;
        if (scriptMatches(script, it->script)) return releaseAt(it);
    }
    return false;
}

void ScriptedHttp::releaseAll() {
    while (!held_.empty()) releaseAt(held_.begin());
}

std::vector<SentRequest> ScriptedHttp::sentTo(std::string_view script) const {
    std::vector<SentRequest> out;
    for (auto& s : log_)
        if (s.script == script) out.push_back(s);
    return out;
}

const SentRequest* ScriptedHttp::last(std::string_view script) const {
    for (auto it = log_.rbegin(); it != log_.rend(); ++it)
        if (scriptMatches(script, it->script)) return &*it;
    return nullptr;
}

}  // namespace platform
