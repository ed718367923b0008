/*
 * Answers a loyalty request by passing it through a chain of checks, each of which can end it:
 * body, credential, shape of the query, action, then details. The two XML values are parsed into
 * an action name and a Details record, and the exact list of child names in that record selects
 * the lookup. The member found in the fixture is written out by memberAnswer or balanceAnswer,
 * which share writeEntry. Apart from the body check, refusals are XML answers too, built by
 * errorAnswer. Nothing is kept between requests.
 */
#include "demo/LoyaltyService.h"

#include <pugixml.hpp>

#include <optional>
#include <vector>

#include "demo/Feeds.h"

namespace demo {

namespace {

// Errors also go out with status 200, so a client has to read the XML to tell them apart; the
// refusal text travels in the reply's error field, not in the body.
Reply xmlReply(std::string body, std::string refusal = "") {
    Reply r{200, std::move(body), "text/xml; charset=utf-8"};
    r.error = std::move(refusal);
    return r;
}

// An error answer; `refusal` names what was wrong with the request (logged), empty for an answer
// that the request merely asked for.
Reply errorAnswer(const std::string& code, const std::string& message, std::string refusal = "") {
    XmlWriter w("result", false);
    w.element("code", "ERROR");
    w.element("message", message);
    w.element("errorCode", code);
    return xmlReply(w.finish(), std::move(refusal));
}

// The client gets the same 2001 message whatever the cause; the precise reason stays in the
// refusal text.
Reply notUnderstood(std::string why) {
    return errorAnswer("2001", "Requête non comprise", std::move(why));
}

// The fields of the details element: child name to text, in order; nullopt when it is not one
// FidelityMember element. `group` gives its idExternal.
struct Details {
    // Every child element in document order, unknown and repeated ones included, so that comparing
    // this list with an expected one rejects extras, duplicates and another order.
    std::vector<std::string> names;
    std::optional<std::string> email, cardNumber, idAlpha, idExternal;
};

// Sets why whenever it returns nullopt, and leaves it alone on success.
std::optional<Details> readDetails(const std::string& text, std::string& why) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) {
        why = "details is not XML";
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "FidelityMember") {
        why = "details is not a FidelityMember element";
        return std::nullopt;
    }
    Details d;
    for (pugi::xml_node c : root.children()) {
        // Text directly under the root is not a field and must not count among the names.
        if (c.type() != pugi::node_element) continue;
        const std::string name = c.name();
        d.names.push_back(name);
        // An empty element stores an empty string, which stays distinct from an absent one
        // (nullopt).
        if (name == "email") d.email = c.child_value();
        if (name == "cardNumber") d.cardNumber = c.child_value();
        if (name == "idAlpha") d.idAlpha = c.child_value();
        if (name == "group") {
            pugi::xml_node ext = c.child("idExternal");
            // A group without idExternal still appears in names, so the caller has to test this
            // optional separately.
            if (ext) d.idExternal = ext.child_value();
        }
    }
    return d;
}

std::optional<std::string> actionOf(const std::string& text) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8))
        return std::nullopt;
    pugi::xml_node root = doc.document_element();
    // The action element must be empty, as in <adelyaapicall action="show"/>. A missing attribute
    // yields an empty string, which the caller refuses as an unknown action.
    if (std::string_view(root.name()) != "adelyaapicall" || root.first_child()) return std::nullopt;
    return std::string(root.attribute("action").value());
}

// The fields of one entry, inside an open FidelityMember element.
void writeEntry(XmlWriter& w, const LoyaltyMember& m, const LoyaltyProgramme& p) {
    // The member's identity is repeated in each entry; only the balances and the group come from
    // the programme. The caller opens and closes the surrounding element.
    w.element("idAlpha", m.idAlpha);
    w.element("gender", m.gender);
    w.element("firstname", m.firstname);
    w.element("name", m.name);
    w.element("cardnumber", m.cardnumber);
    w.element("nbPoint", p.nbPoint);
    w.element("nbCredit", p.nbCredit);
    w.open("group");
    w.element("id", p.group);
    w.element("idExternal", p.idExternal);
    w.element("salesDescr", p.salesDescr);
    w.close();
}

Reply memberAnswer(const LoyaltyMember& m) {
    if (!m.listForm) {
        XmlWriter w("FidelityMember", m.declaration);
        // The loader puts the collective card in front and allows no other programme for this
        // form, so front() exists and nothing is left out.
        writeEntry(w, m, m.programmes.front());
        return xmlReply(w.finish());
    }
    XmlWriter w("list", m.declaration);
    for (const auto& p : m.programmes) {
        w.open("FidelityMember");
        writeEntry(w, m, p);
        w.close();
    }
    return xmlReply(w.finish());
}

// The answer is one FidelityMember element even for a member whose full answer is a list.
Reply balanceAnswer(const LoyaltyMember& m, const std::string& asnumber) {
    for (const auto& p : m.programmes) {
        // Skipping empty keys first keeps an empty asnumber from matching the collective card.
        // Both sides are converted, so "AS12" in the fixture matches "as12" in the request.
        if (p.idExternal.empty() || asnumberOf(p.idExternal) != asnumberOf(asnumber)) continue;
        XmlWriter w("FidelityMember", m.declaration);
        writeEntry(w, m, p);
        return xmlReply(w.finish());
    }
    return errorAnswer("3008", "Aucun solde chez ce commerçant");
}

Reply unknownMember() {
    return errorAnswer("3004", "Membre inconnu");
}

}  // namespace

Reply loyaltyService(const Context& ctx, const Request& req) {
    if (!req.body.empty()) return refuse("the loyalty service takes its data in the query, not in a body");
    const LoyaltyAccount& account = ctx.fx.loyalty;
    // The whole header is compared as text, so the scheme must be written exactly "Basic " as
    // well. This precedes the parsing of the query, so a wrong credential gives 1001 even when the
    // query is malformed.
    if (req.authorization != account.authorization())
        return errorAnswer("1001", "Authentification refusée",
                           req.authorization.empty() ? "no Authorization header" : "wrong credential");

    // The pairs as the app writes them: cut at their first "=", a "+" being a plus.
    const Fields query = parseFormText(req.rawQuery, false);
    // The size test comes first because the indexes after it rely on three pairs.
    if (query.size() != 3 || query[0].first != "format" || query[1].first != "d" ||
        query[2].first != "details")
        return notUnderstood("the query holds format, d and details, in that order");
    if (query[0].second != "xml") return notUnderstood("format=" + query[0].second + " is not xml");
    const auto action = actionOf(query[1].second);
    if (!action || (*action != "search" && *action != "show"))
        return notUnderstood("d is not an adelyaapicall element of action search or show");
    std::string why;
    const auto details = readDetails(query[2].second, why);
    if (!details) return notUnderstood(why);

    using Names = std::vector<std::string>;
    // Equality with this list guarantees that both optionals are set before they are dereferenced;
    // cardNumber before email is not understood.
    if (details->names == Names{"email", "cardNumber"}) {
        const LoyaltyMember* m = account.bySignIn(*details->email, *details->cardNumber);
        // No refusal text is passed: the request was well formed and merely found nobody.
        if (!m) return errorAnswer("3002", "Aucun membre avec cet identifiant et ce numéro de carte");
        // Both actions share the lookup; search goes on to confirm the match without sending
        // member data.
        if (*action == "show") return memberAnswer(*m);
        XmlWriter w("result", false);
        w.element("code", "OK");
        w.element("message", "Membre trouvé");
        return xmlReply(w.finish());
    }
    // From here on only show remains, so a search by idAlpha ends as 2001 even for a known member.
    if (*action != "show") return notUnderstood("search takes email and cardNumber");
    if (details->names == Names{"idAlpha"}) {
        const LoyaltyMember* m = account.byIdAlpha(*details->idAlpha);
        return m ? memberAnswer(*m) : unknownMember();
    }
    // The names prove only that group is present, hence the extra test; without idExternal the
    // request falls through to the last refusal.
    if (details->names == Names{"idAlpha", "group"} && details->idExternal) {
        const LoyaltyMember* m = account.byIdAlpha(*details->idAlpha);
        // An unknown member gives 3004, while a known one without a programme at that shop gives
        // 3008.
        return m ? balanceAnswer(*m, *details->idExternal) : unknownMember();
    }
    return notUnderstood("show takes email and cardNumber, idAlpha, or idAlpha and group/idExternal");
}

}  // namespace demo
