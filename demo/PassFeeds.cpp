// The pass feeds of the SiteFolder: congresses, tourism establishments and member cards, in the
// lower-case `evenement` dialect; and the notices of an accepted tourism or member code.

#include "demo/Feeds.h"

namespace demo {

namespace {

// The item's texts shared by the three feeds; `dates` writes the congress days between them.
template <class Dates>
void passItem(XmlWriter& x, const Context& ctx, const Json& item, Dates dates) {
    x.open("evenement");
    x.optional("reference", item, "reference");
    x.optional("title", item, "title");
    x.optional("lien", item, "lien");
    x.optional("description", item, "description");
    x.optional("code", item, "code");
    x.optional("lieu", item, "lieu");
    dates(x);
    if (item.contains("image")) x.element("image", siteUrl(ctx, item.at("image").get<std::string>()));
    x.close();
}

std::string passFeed(const Context& ctx, const char* records) {
    XmlWriter x("evenements");
    for (const Json& item : ctx.fx.feeds.at(records).at("items")) passItem(x, ctx, item, [](XmlWriter&) {});
    return x.finish();
}

}  // namespace

std::string congressFeed(const Context& ctx) {
    XmlWriter x("evenements");
    for (const Json& item : ctx.fx.feeds.at("congress").at("items")) {
        passItem(x, ctx, item, [&](XmlWriter& w) {
            // "DD/MM/YYYY HH:MM:SS", or the day alone.
            auto at = [&](const char* day, const char* time) {
                std::string text = slashDate(ctx.day(item.at(day).get<int>()));
                if (item.contains(time)) text += " " + item.at(time).get<std::string>();
                return text;
            };
            w.element("dateDebut", at("start", "startTime"));
            w.element("dateFin", at("end", "endTime"));
        });
    }
    return x.finish();
}

std::string tourismFeed(const Context& ctx) {
    return passFeed(ctx, "tourism");
}

std::string memberFeed(const Context& ctx) {
    return passFeed(ctx, "members");
}

namespace {

// The edition's default pass code, which the app gives a feed item without a code.
constexpr const char* kDefaultPassCode = "selbpa";

Reply passNotice(const Context& ctx, const Request& req, const char* records) {
    const std::string code = req.text("code");
    bool known = false;
    for (const Json& item : ctx.fx.feeds.at(records).at("items")) {
        const std::string own = item.contains("code") ? item.at("code").get<std::string>() : kDefaultPassCode;
        known = known || own == code;
    }
    return Reply::json({{"retour", known ? "ok" : "code inconnu"}});
}

}  // namespace

Reply tourismNoticeScript(const Context& ctx, const Request& req) {
    return passNotice(ctx, req, "tourism");
}

Reply memberNoticeScript(const Context& ctx, const Request& req) {
    return passNotice(ctx, req, "members");
}

}  // namespace demo
