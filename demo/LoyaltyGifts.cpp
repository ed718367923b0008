// The loyalty scheme's gifts (json_fid_kdos.php on the content server) and the sign-up page of the
// loyalty service's web site.
#include "demo/Scripts.h"

namespace demo {

namespace {

std::string textOf(const Json& gift, const char* key) {
    const auto it = gift.find(key);
    if (it == gift.end()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::string page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
           htmlEscape(title) +
           "</"
           "title><style>body{font-family:sans-serif;margin:16px;color:#333}h1{font-size:20px;color:#d50376}"
           "label{display:block;margin-top:10px;font-size:13px}input,select{width:100%;padding:6px;"
           "box-sizing:border-box}button{margin-top:16px;width:100%;padding:10px;background:#d50376;"
           "color:#fff;border:0;font-size:15px}dt{font-weight:bold;margin-top:8px}</style></head><body>" +
           body + "</body></html>";
}

std::string field(const char* label, const char* name, const char* type = "text") {
    return std::string("<label for=\"") + name + "\">" + label + "</label><input id=\"" + name +
           "\" name=\"" + name + "\" type=\"" + type + "\">";
}

}  // namespace

// Each gift as its positional array: id, name, merchant, points (as the fixture writes them, number
// or text), picture, description, thumbnail ("0" for some).
Reply giftsScript(const Context& ctx, const Request&) {
    CommList list;
    for (const auto& g : ctx.fx.gifts) {
        list.add(Json::array({textOf(g, "id"), textOf(g, "nom"), textOf(g, "magasin"), g.at("points"),
                              ctx.url(textOf(g, "photo")), textOf(g, "description"),
                              ctx.url(textOf(g, "urlvignette"))}));
    }
    return Reply::json(list.json());
}

// Without idAlpha the sign-up form; with the idAlpha of a member, that member's details; an
// unknown idAlpha is said so. Every value shown is escaped.
Reply loyaltySignUpPage(const Context& ctx, const Request& req) {
    const auto idAlpha = req.field("idAlpha");
    if (!idAlpha) {
        return Reply::html(
            page("Inscription",
                 "<h1>Inscription à la carte de fidélité</h1><form method=\"post\">"
                 "<label for=\"civilite\">Civilité</label><select id=\"civilite\" name=\"civilite\">"
                 "<option>Mme</option><option>M</option></select>" +
                     field("Prénom", "prenom") + field("Nom", "nom") +
                     field("Adresse e-mail", "email", "email") + field("Téléphone", "tel", "tel") +
                     field("Code postal", "cp") + "<button type=\"submit\">Je m'inscris</button></form>"));
    }
    const LoyaltyMember* m = ctx.fx.loyalty.byIdAlpha(*idAlpha);
    if (!m) return Reply::html(page("Mes infos", "<h1>Mes infos</h1><p>Membre inconnu.</p>"), 404);
    return Reply::html(page("Mes infos", "<h1>Mes infos</h1><dl><dt>Nom</dt><dd>" +
                                             htmlEscape(m->gender + " " + m->firstname + " " + m->name) +
                                             "</dd><dt>Adresse e-mail</dt><dd>" + htmlEscape(m->email) +
                                             "</dd><dt>Carte n°</dt><dd>" + htmlEscape(m->cardnumber) +
                                             "</dd></dl>"));
}

}  // namespace demo
