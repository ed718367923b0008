// The edition's web site: its fixed pages, the share pages, the merchants' pages, and the basket with
// its session cookie, its add, basket and order pages and the status page that hands the app a
// BasketSummary in the `contenu` parameter of the address it redirects to.

#include <algorithm>

#include "demo/Products.h"
#include "demo/Scripts.h"
#include "demo/Stores.h"

namespace demo {

namespace {

// An ASCII digit (std::isdigit takes no plain char: a byte above 0x7F is undefined there).
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr const char* kCookie = "TAVELOPANIER";
// Joined to ctx.addr.city with no separator, so that address has to end with a slash.
constexpr const char* kBasketPage = "panier/?appli=true&siteV3=1";

// Escapes the three Base64 characters that have a meaning of their own in an address; a raw "+"
// would be read back as a blank. "a+b=" becomes "a%2Bb%3D".
std::string queryEscapeBase64(const std::string& b64) {
    std::string out;
    for (char c : b64) {
        if (c == '+')
            out += "%2B";
        else if (c == '/')
            out += "%2F";
        else if (c == '=')
            out += "%3D";
        else
            out += c;
    }
    return out;
}

std::string modeName(const std::string& type) {
    return type == "ajoutPanierLivr" ? "Livraison" : type == "ajoutPanierCC" ? "Click & Collect" : "";
}

// The session of the request's cookie, opened (and its cookie set on the reply) when there is none.
std::string session(const Context& ctx, const Request& req, Reply& reply,
                    const std::function<void(Basket&)>& edit) {
    // A copy, because the request is const and withBasket needs a cookie it can change; the value
    // it leaves there is the one sent to the browser.
    std::string cookie = req.cookie;
    bool created = false;
    ctx.baskets.withBasket(cookie, created, edit);
    // The header is appended to the caller's reply, so a caller that then answers with another
    // reply has to carry the headers over, as basketAdd does.
    if (created)
        reply.headers.emplace_back("Set-Cookie", std::string(kCookie) + "=" + cookie + "; Path=/; HttpOnly");
    return cookie;
}

// Escapes the address and the text, so callers pass both raw. `cls` is written as it is and should
// stay a literal.
std::string link(const std::string& href, const std::string& text, const char* cls = "btn") {
    return "<a class=\"" + std::string(cls) + "\" href=\"" + htmlEscape(href) + "\">" + htmlEscape(text) +
           "</a>";
}

std::string basketHtml(const Context& ctx, const Basket& b) {
    if (b.lines.empty()) return "<h1>Mon panier</h1><p class=\"info\">Votre panier est vide.</p>";
    std::string html = "<h1>Mon panier</h1><p>Mode : <strong>" + htmlEscape(modeName(b.type)) +
                       "</strong></p><table>"
                       "<tr><th>Produit</th><th>Quantité</th><th>Prix</th><th></th></tr>";
    for (size_t i = 0; i < b.lines.size(); ++i) {
        const auto& l = b.lines[i];
        std::string name = l.nom + (l.variant.empty() ? "" : " (" + l.variant + ")");
        html += "<tr><td>" + htmlEscape(name) + "</td><td>" + std::to_string(l.quantity) + "</td><td>" +
                htmlEscape(l.prix) + " €</td><td>" +
                link(ctx.addr.city + "panier/retirer/?ligne=" + std::to_string(i + 1) + "&siteV3=1",
                     "Retirer", "") +
                "</td></tr>";
    }
    html += "</table><p>" + std::to_string(b.count()) + " article(s)</p><p>" +
            link(ctx.addr.city + "panier/commande/?siteV3=1", "Valider ma commande") +
            link(ctx.addr.city + "panier/vider/?siteV3=1", "Vider le panier", "btn secondaire") + "</p>";
    return html;
}

// Why an add request cannot be served, or nullopt; fills the line to add.
std::optional<std::string> addLine(const Context& ctx, const Request& req, BasketLine& line) {
    // Nothing but digits is accepted, so "", "-1" and "1.5" give nullopt. The limit of 9 digits
    // keeps std::stoi from throwing, as 999999999 still fits in an int.
    auto number = [&](const char* key) -> std::optional<int> {
        std::string v = req.text(key);
        if (v.empty() || v.size() > 9 || !std::all_of(v.begin(), v.end(), isDigit)) return std::nullopt;
        return std::stoi(v);
    };
    auto prodnum = number("idProduit");
    const Product* p = prodnum ? ctx.fx.product(*prodnum) : nullptr;
    if (!p) return "Ce produit n'existe pas.";
    // The result is dereferenced at once: each product's asCom has to name a merchant of the
    // fixture.
    const Merchant& m = *ctx.fx.merchantByAs(p->asCom);
    // A missing or malformed idCommerce is nullopt, which differs from every number, so it is
    // refused here too.
    if (number("idCommerce") != m.comnum) return "Ce produit n'est pas vendu par ce commerce.";
    if (!p->prixLabel.empty()) return "Ce produit ne peut pas être commandé en ligne.";
    Json terms = catalogueTerms(m);
    std::string type = req.text("typeAjout");
    if ((type == "ajoutPanierLivr" && terms.at("Cataloglivraison") != "1") ||
        (type == "ajoutPanierCC" && terms.at("CatalogSurplace") != "1"))
        return "Ce commerce ne propose pas le mode " + modeName(type) + ".";
    auto quantity = number("quantite");
    if (!quantity || *quantity < 1) return "La quantité demandée n'est pas valable.";
    // Variant 0 with an empty name stands for "no variant"; real variants count from 1, so the two
    // cannot be confused. The line is filled before the last checks, so a caller must ignore it
    // when an error comes back.
    line = {p->idProd, p->nomProd, p->prixProd, "", 0, *quantity};
    if (p->activDeclin == "1") {
        auto num = number("declinaisonNum");
        if (!num || *num < 1 || *num > static_cast<int>(p->declinaisons.size()))
            return "Veuillez choisir une déclinaison.";
        // The variant's name travels as standard Base64, percent-encoded or not: "%2B" and a raw
        // "+" both read as "+" (never as a blank), "%2F" and "%3D" as "/" and "=".
        auto name = base64Decode(percentDecode(req.rawQueryValue("declinaison").value_or(""), false));
        const std::string& expected = p->declinaisons[*num - 1].nom;
        // The name has to agree with the number, in the fixture's spelling or in its wireText
        // form. The basket keeps the fixture's spelling in both cases, so its page shows one form
        // only.
        if (!name || (*name != expected && *name != wireText(expected)))
            return "La déclinaison demandée ne correspond pas au produit.";
        line.variant = expected;
        line.variantNum = *num;
    }
    // Has to follow the variant block, since the stock is looked up by variant number. When
    // stockOf gives no value, no limit applies.
    if (auto stock = stockOf(*p, line.variantNum); stock && *quantity > *stock)
        return "Stock insuffisant : " + std::to_string(*stock) + " disponible(s).";
    return std::nullopt;
}

}  // namespace

Reply siteRoot(const Context& ctx, const Request&) {
    // If the home file cannot be read, the page is still sent, with an empty body, rather than a
    // 404.
    return Reply::html(
        ctx.renderPage(ctx.fx.cityName, ctx.fillTemplate(ctx.fx.readFile("pages/home.html").value_or(""))));
}

Reply sitePage(const Context& ctx, const Request& req) {
    std::string file, title;
    if (req.path == "/commercants/") {
        file = "pages/merchants_area.html";
        title = "Espace commerçants";
    } else if (req.path == "/jeux-concours/index-mobil.html") {
        file = ctx.sw.contestRunning ? "pages/contest.html" : "pages/contest_closed.html";
        title = "Jeux concours";
    } else if (req.path.starts_with("/rubriques/")) {
        file = "pages" + req.path;
        title = ctx.fx.cityName;
    }
    auto body = ctx.fx.readFile(file);
    // An address that matched no branch leaves `file` empty and ends here, as does a file that
    // cannot be read.
    if (file.empty() || !body) return refusePage(ctx, "Cette page n'existe pas.", 404);
    return Reply::html(ctx.renderPage(title, ctx.fillTemplate(*body)));
}

Reply basketAdd(const Context& ctx, const Request& req) {
    BasketLine line;
    // Checked before session() is called, so a refused product neither opens a basket nor sets a
    // cookie.
    if (auto error = addLine(ctx, req, line)) return refusePage(ctx, *error);
    std::string type = req.text("typeAjout");
    std::optional<std::string> conflict;
    Reply reply = Reply::redirect(ctx.addr.city + kBasketPage);
    session(ctx, req, reply, [&](Basket& b) {
        // A basket holds one mode at a time. An empty type means that none is chosen yet;
        // basketEdit and basketOrder clear it along with the last line, which lets the next
        // product pick either mode.
        if (!b.type.empty() && b.type != type) {
            conflict = "Vous avez déjà un panier en mode " + modeName(b.type) +
                       ". Veuillez le finaliser ou le vider avant d'ajouter un produit en mode " +
                       modeName(type) + ".";
            return;
        }
        b.type = type;
        // The same product in the same variant is merged: adding 2, then 3, leaves one line of 5.
        // Another variant of that product gets its own line.
        for (auto& l : b.lines)
            if (l.prodnum == line.prodnum && l.variantNum == line.variantNum) {
                l.quantity += line.quantity;
                return;
            }
        b.lines.push_back(line);
    });
    if (conflict) {
        Reply page = refusePage(ctx, *conflict, 409);
        // The refusal takes over the reply's headers so that a cookie set by session() is not
        // lost, then drops Location, which belongs to the redirect that is no longer sent.
        page.headers = reply.headers;
        page.headers.erase(std::remove_if(page.headers.begin(), page.headers.end(),
                                          [](const auto& h) { return h.first == "Location"; }),
                           page.headers.end());
        return page;
    }
    return reply;
}

Reply basketPage(const Context& ctx, const Request& req) {
    // The reply is made before its body because session() may add a cookie to it; the body is
    // filled in once the basket has been copied out.
    Reply reply = Reply::html("");
    Basket copy;
    session(ctx, req, reply, [&](Basket& b) { copy = b; });
    reply.body = ctx.renderPage("Mon panier", basketHtml(ctx, copy));
    return reply;
}

Reply basketEdit(const Context& ctx, const Request& req) {
    Reply reply = Reply::redirect(ctx.addr.city + kBasketPage);
    std::string line = req.text("ligne");
    session(ctx, req, reply, [&](Basket& b) {
        // "vider" empties the basket; any other script name is taken as the removal of one line.
        if (req.script == "vider") {
            b.lines.clear();
        } else if (!line.empty() && std::all_of(line.begin(), line.end(), isDigit) && line.size() < 6) {
            // The checks above leave 1 to 5 digits, so std::stoul cannot throw. "2" erases index
            // 1, while "0" or a number past the end changes nothing, and the redirect shows the
            // basket as it stands.
            size_t i = std::stoul(line);
            if (i >= 1 && i <= b.lines.size()) b.lines.erase(b.lines.begin() + static_cast<long>(i - 1));
        }
        // Without this, an emptied basket would keep its mode and basketAdd would refuse a product
        // in the other one.
        if (b.lines.empty()) b.type.clear();
    });
    return reply;
}

Reply basketOrder(const Context& ctx, const Request& req) {
    Reply reply = Reply::html("");
    Basket ordered;
    // Taken before the basket is looked at, so an empty basket asks for a number too, which is
    // then neither stored nor shown.
    int number = ctx.baskets.nextOrderNumber();
    session(ctx, req, reply, [&](Basket& b) {
        // Copied before the lines are cleared, because the confirmation needs the mode and the
        // count. Loading the page again finds an empty basket, so the same order is not placed
        // twice.
        ordered = b;
        if (b.lines.empty()) return;
        b.lastOrder = number;
        b.lines.clear();
        b.type.clear();
    });
    std::string html = ordered.lines.empty()
                           ? "<h1>Commande</h1><p class=\"info\">Votre panier est vide.</p>"
                           : "<h1>Merci !</h1><p class=\"info\">Votre commande n° " + std::to_string(number) +
                                 " (" + htmlEscape(modeName(ordered.type)) + ", " +
                                 std::to_string(ordered.count()) +
                                 " article(s)) est enregistrée. Le commerçant vous contacte très vite.</p>";
    reply.body = ctx.renderPage("Commande", html);
    return reply;
}

Reply basketStatus(const Context& ctx, const Request& req) {
    // Uses find() rather than session(), so asking for the status opens no basket and sets no
    // cookie. Without a basket, the summary still goes out, with null fields.
    std::optional<Basket> basket = ctx.baskets.find(req.cookie);
    Json summary = Json::object();
    summary["code"] = 200;
    summary["message"] = "Maj mini panier";
    // An empty basket is reported as null, not 0; a basket counting 2 gives "nbProd": 2.
    summary["nbProd"] = basket && basket->count() > 0 ? Json(basket->count()) : Json(nullptr);
    summary["typePanier"] = basket && !basket->type.empty() ? Json(basket->type) : Json(nullptr);
    // The summary goes last in the address, as the app reads it up to the end, URL-encoded as the
    // site's scripting language writes a query value (its "+", "/" and "=" escaped).
    return Reply::redirect(ctx.addr.city + "ajax/majMiniPanierAppli/fin/?siteV3=1&contenu=" +
                           queryEscapeBase64(base64Encode(summary.dump())));
}

Reply basketStatusEnd(const Context& ctx, const Request&) {
    // The body is fixed, since the summary travels in the address and not in the page.
    return Reply::html(ctx.renderPage("Mon panier", "<p>Panier à jour.</p>"));
}

Reply sharePage(const Context& ctx, const Request& req) {
    const std::string& kind = req.pathParts.at(0);
    // The identifier is the third part of the path. std::stoi throws on text that is not a number,
    // so the route has to let only numbers through.
    int id = std::stoi(req.pathParts.at(2));
    std::string title, text, photo;
    if (kind == "c") {
        if (const Merchant* m = ctx.fx.merchantByComnum(id))
            title = m->nom, text = m->description, photo = m->photos[0];
    } else if (kind == "b") {
        if (const Deal* d = ctx.fx.deal(id)) title = d->titre, text = d->texte, photo = d->photo;
    } else if (kind == "a") {
        if (const NewsItem* n = ctx.fx.newsItem(id)) title = n->titre, text = n->texte, photo = n->photo;
    } else if (kind == "p") {
        if (const Product* p = ctx.fx.product(id))
            title = p->nomProd, text = p->descProd, photo = p->photos[0];
    }
    // An unknown kind and an unknown identifier both leave the title empty, so one test covers
    // them.
    if (title.empty()) return refusePage(ctx, "Cette page n'existe pas.", 404);
    std::string html = "<h1>" + htmlEscape(title) + "</h1>";
    // Only a photo that starts with the "{www}" mark is shown, its address made by ctx.url; an
    // empty photo gives no image.
    if (photo.find("{www}") == 0)
        html += "<p><img src=\"" + htmlEscape(ctx.url(photo)) + "\" alt=\"\" width=\"320\"></p>";
    html += "<p>" + htmlEscape(text) + "</p><p>" +
            link(ctx.addr.city, "Découvrir l'application Tavelo " + ctx.fx.cityName) + "</p>";
    return Reply::html(ctx.renderPage(title, html));
}

Reply merchantPage(const Context& ctx, const Request& req) {
    // Here the identifier is the second part of the path, not the third as in sharePage, and it
    // has to be numeric for the same reason.
    const Merchant* m = ctx.fx.merchantByComnum(std::stoi(req.pathParts.at(1)));
    if (!m) return refusePage(ctx, "Ce commerce n'existe pas.", 404);
    const std::string& kind = req.pathParts.at(0);
    std::string html = "<h1>" + htmlEscape(m->nom) + "</h1><p>" + htmlEscape(m->adresse) + ", " +
                       htmlEscape(m->cp) + " " + htmlEscape(m->ville) + "</p>";
    if (kind == "rdv") {
        html +=
            "<h2>Prendre rendez-vous</h2><p>Choisissez un créneau, le commerçant vous confirme par "
            "téléphone.</p>"
            "<p><a class=\"btn\" href=\"#\">Demain 10h00</a><a class=\"btn\" href=\"#\">Demain 15h30</a></p>";
    } else if (kind == "boutique") {
        html += "<h2>Boutique en ligne</h2><p>Retrouvez tous les produits de " + htmlEscape(m->nom) +
                " et faites-vous livrer à domicile.</p>";
    } else {
        // Any kind other than "rdv" and "boutique" gets the general page, with the description and
        // opening hours.
        html += "<p>" + htmlEscape(m->description) + "</p><h2>Horaires</h2><p>" + htmlEscape(m->horaires) +
                "</p>";
    }
    return Reply::html(ctx.renderPage(m->nom, html));
}

}  // namespace demo
