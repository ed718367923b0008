/*
 * Gives request handlers their shared helpers: reading a raw query value, turning fixture
 * references into addresses, testing a town, and building HTML pages. A page starts from the
 * layout, gets its title and the city's values, and receives its content last; refusePage uses the
 * same path for errors.
 */
#include <string>

#include "demo/Scripts.h"

namespace demo {

namespace {

// The search resumes after the inserted text, so a replacement that contains `from` cannot loop
// forever. `from` must not be empty.
void replaceAll(std::string& text, std::string_view from, const std::string& to) {
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

}  // namespace

// The first matching key wins. A pair without "=" is skipped, while "k=" gives an empty string,
// not nullopt. The decoding flag differs between key and value.
std::optional<std::string> Request::rawQueryValue(std::string_view key) const {
    size_t pos = 0;
    while (pos <= rawQuery.size()) {
        size_t amp = rawQuery.find('&', pos);
        if (amp == std::string::npos) amp = rawQuery.size();
        std::string_view pair = std::string_view(rawQuery).substr(pos, amp - pos);
        size_t eq = pair.find('=');
        if (eq != std::string_view::npos && percentDecode(pair.substr(0, eq), true) == key)
            return percentDecode(pair.substr(eq + 1), false);
        pos = amp + 1;
    }
    return std::nullopt;
}

// The server's base addresses end in "/", so "{www}medias/a.png" needs no slash after the brace.
// Other references pass unchanged.
std::string Context::url(std::string_view ref) const {
    if (ref.starts_with("{www}")) return addr.www + std::string(ref.substr(5));
    if (ref.starts_with("{city}")) return addr.city + std::string(ref.substr(6));
    return std::string(ref);
}

// An empty town, the text "null" and the single-town name all mean no filter; otherwise the names
// must match exactly.
bool Context::inTown(const Merchant& m, const std::string& maVille) const {
    if (maVille.empty() || maVille == "null" || maVille == fx.singleTownName) return true;
    return m.ville == maVille;
}

std::string Context::fillTemplate(std::string text) const {
    replaceAll(text, "{{cityName}}", htmlEscape(fx.cityName));
    replaceAll(text, "{{citySite}}", htmlEscape(addr.city));
    replaceAll(text, "{{cityHost}}", htmlEscape(fx.cityCode + "." + fx.hostingDomain));
    replaceAll(text, "{{www}}", htmlEscape(addr.www));
    return text;
}

std::string Context::renderPage(const std::string& title, const std::string& contentHtml) const {
    // Without a layout file, a bare page still carries the content.
    std::string page = fx.readFile("pages/layout.html").value_or("<html><body>{{content}}</body></html>");
    replaceAll(page, "{{title}}", htmlEscape(title));
    page = fillTemplate(std::move(page));
    // The content goes in last, so that texts inside it are not taken for placeholders.
    replaceAll(page, "{{content}}", contentHtml);
    return page;
}

Reply refusePage(const Context& ctx, std::string reason, int status) {
    Reply r =
        Reply::html(ctx.renderPage("Erreur", "<p class=\"erreur\">" + htmlEscape(reason) + "</p>"), status);
    // The reason is moved only here, after the page has used it. serve() puts it in the
    // X-Demo-Error header and the log.
    r.error = std::move(reason);
    return r;
}

}  // namespace demo
