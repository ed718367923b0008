// The web pages of the request folder (other editions, town information) and the push folder's token
// registration.

#include "demo/Scripts.h"
#include "demo/Stores.h"

namespace demo {

Reply otherEditionsPage(const Context& ctx, const Request& req) {
    std::string device = req.text("device");
    // A link leaves the app: the store address behind the app-link prefix, which the app hands to
    // the system.
    std::string list = "<ul>";
    for (const auto& e : ctx.fx.otherEditions) {
        std::string store = device == "Android" ? e.android : e.ios;
        list += "<li><a href=\"" + htmlEscape(std::string(DemoServer::kAppLinkPrefix) + store) +
                "\">Tavelo " + htmlEscape(e.name) + "</a></li>";
    }
    list += "</ul>";
    std::string body =
        ctx.fillTemplate(ctx.fx.readFile("pages/other_editions.html").value_or("{{editions}}"));
    if (size_t pos = body.find("{{editions}}"); pos != std::string::npos) body.replace(pos, 12, list);
    return Reply::html(ctx.renderPage("Autres villes", body));
}

Reply cityInfoPage(const Context& ctx, const Request&) {
    return Reply::html(ctx.renderPage(
        ctx.fx.cityName, ctx.fillTemplate(ctx.fx.readFile("pages/city_info.html").value_or(""))));
}

Reply pushRegistration(const Context& ctx, const Request& req) {
    auto token = req.field("devicetoken");
    bool remove = req.text("action") == "del";
    if (token && !token->empty()) {
        if (remove)
            ctx.push.removeToken(*token);
        else
            ctx.push.registerToken(*token);
    }
    Json reply = Json::object();
    reply["success"] = true;
    reply["task"] = remove ? "unregister" : "register";
    reply["token"] = token ? Json(!token->empty()) : Json(false);
    return Reply::json(reply);
}

}  // namespace demo
