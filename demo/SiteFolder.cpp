// GET /site/<path>: the SiteFolder's feeds, written at request time, and their pictures.

#include <functional>
#include <map>

#include "demo/Feeds.h"

namespace demo {

namespace {

std::string contentType(const std::string& path) {
    if (path.ends_with(".png")) return "image/png";
    if (path.ends_with(".gif")) return "image/gif";
    if (path.ends_with(".jpg")) return "image/jpeg";
    return "application/octet-stream";
}

}  // namespace

Reply siteFolder(const Context& ctx, const Request& req) {
    const std::string path = req.pathParts.at(0);
    const std::string& code = ctx.fx.cityCode;
    const std::map<std::string, std::function<std::string(const Context&)>> feeds = {
        {"flux_agenda/flux_" + code + ".xml", agendaFeed},
        {"flux_agenda/flux_" + code + "cine.xml", cinemaFeed},
        {"flux_agenda/flux_" + code + "spectacle.xml", showsFeed},
        {"orvel_congres/congres.xml", congressFeed},
        {"orvel_congres/tourisme_" + code + ".xml", tourismFeed},
        {"xml/bpadh_" + code + ".xml", memberFeed},
    };
    if (auto it = feeds.find(path); it != feeds.end())
        return {200, it->second(ctx), "application/xml; charset=utf-8"};
    if (auto bytes = ctx.fx.readFile("feeds/site/" + path))
        return {200, std::move(*bytes), contentType(path)};
    // The congress and member feeds' list thumbnail is the picture's address cut at its fourth dot:
    // on a numeric host that leaves the name without its extension, which names the thumbnail.
    const std::size_t slash = path.rfind('/');
    if (path.find('.', slash == std::string::npos ? 0 : slash) == std::string::npos) {
        if (auto bytes = ctx.fx.readFile("feeds/site/" + path + "_th.png"))
            return {200, std::move(*bytes), "image/png"};
    }
    return refuse("not in the site folder", 404);
}

}  // namespace demo
