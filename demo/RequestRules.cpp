// What each script of the content server accepts: its request forms, the fields each form needs and the
// values some fields must hold. A request that fits none of its script's forms is refused here, in one
// place, the way the real server answers it: with an empty body.

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

#include "demo/Scripts.h"

namespace demo {

namespace {

// One required field. A non-empty allowed list also makes the field one of the fixed values by
// which misfit recognises the form.
struct FieldRule {
    const char* key;
    std::vector<const char*> allowed;  // empty: any value
};

// One accepted shape of a request. The name ends up in Request::formName, on which the scripts
// branch, so renaming a form here means changing its script too.
struct FormRule {
    const char* name;
    std::vector<FieldRule> fields;
    // A further check of the whole form, for rules the table cannot say.
    std::function<std::optional<std::string>(const Request&)> extra = nullptr;
};

// An empty text fails, as do signs and blanks. The unsigned char parameter matters because isdigit
// is undefined for negative values, which accented bytes can be where char is signed.
bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The favourites form: AS1 .. ASn, with nb = n.
std::optional<std::string> checkFavourites(const Request& req) {
    std::string nb = req.text("nb");
    // The order of the tests matters: digits and length come first, so stoi neither throws nor
    // overflows. The count is thus between 1 and 9999, which also bounds the loop below.
    if (!allDigits(nb) || nb.size() > 4 || std::stoi(nb) < 1) return "nb must be a count of at least 1";
    int n = std::stoi(nb);
    for (int i = 1; i <= n; ++i)
        if (!req.field("AS" + std::to_string(i))) return "missing AS" + std::to_string(i) + " for nb=" + nb;
    // With nb=2, AS1 and AS2 must be present and AS3 must not be. Only the key right after the
    // last is looked at.
    if (req.field("AS" + std::to_string(n + 1))) return "more AS keys than nb=" + nb;
    return std::nullopt;
}

// Numbers the scripts read as int: nine digits at most, so that a longer one is refused here rather
// than overflowing where it is read.
std::optional<std::string> checkNumbers(const Request& req, std::initializer_list<const char*> keys) {
    // The largest value let through, 999999999, fits a 32-bit int. Signs are refused, so the
    // scripts read only zero or positive numbers.
    for (const char* k : keys) {
        const std::string v = req.text(k);
        if (!allDigits(v) || v.size() > 9) return std::string(k) + " must be a number";
    }
    return std::nullopt;
}

// The theme save: an account's address, and its theme ids each followed by "," ("" for none).
std::optional<std::string> checkThemeChoice(const Request& req) {
    if (req.text("mail").find('@') == std::string::npos) return "mail is not an address";
    const std::string list = req.text("themeListe");
    std::size_t start = 0;
    // For "12,7," the first round takes "12" and moves start to 3, the second takes "7" and moves
    // it to 5, the length, which ends the loop. "12,7" fails for want of the last comma, "," fails
    // on its empty id, and an empty list never enters the loop.
    while (start < list.size()) {
        const std::size_t comma = list.find(',', start);
        if (comma == std::string::npos) return "themeListe must end with a comma";
        const std::string id = list.substr(start, comma - start);
        if (!allDigits(id) || id.size() > 9) return "themeListe holds " + id + ", not a theme id";
        start = comma + 1;
    }
    return std::nullopt;
}

// Built once, at the first call. The order of a script's forms matters, because checkRequest takes
// the first that fits and fields a form does not list are ignored. In json_login_theme.php a save
// request also satisfies "themes", so "save" has to stand before it; likewise, a news request with
// both ID and maVille is taken as "push", not "slot".
const std::map<std::string, std::vector<FormRule>>& rules() {
    static const std::map<std::string, std::vector<FormRule>> table = {
        {"json_options_multiV.php",
         {{"options", {{"FROMwhere", {"PAGE_Actu"}}, {"cityCode", {}}, {"VERS", {}}, {"no", {"bzmayti"}}}}}},
        {"jsonjc.php",
         {{"contest", {{"whereFrom", {"tavelojc"}}, {"jcconcours", {"1"}}, {"cityCode", {}}, {"VERS", {}}}}}},
        {"json_cat_multiV.php", {{"categories", {{"cityCode", {}}, {"VERS", {}}, {"maVille", {}}}}}},
        {"json_bp_multiV.php",
         {{"push",
           {{"FROMwhere", {"PAGE_Push"}}, {"cityCode", {}}, {"VERS", {}}, {"maVille", {}}, {"ID", {}}},
           [](const Request& r) { return checkNumbers(r, {"ID"}); }},
          {"merchant",
           {{"FROMwhere", {"PAGE_Commerce"}},
            {"asnum", {}},
            {"cityCode", {}},
            {"VERS", {}},
            {"maVille", {}}}},
          {"slot",
           {{"FROMwhere", {"PAGE_BonsPlans", "PAGE_BonsPlansBis"}},
            {"cityCode", {}},
            {"VERS", {}},
            {"maVille", {}}}},
          {"tourism",
           {{"FROMwhere", {"PAGE_BonsPlans"}}, {"cityCode", {}}, {"VERS", {}}, {"type", {"tourisme"}}}}}},
        {"json_actu_v2_multiV.php",
         {{"push",
           {{"FROMwhere", {"PAGE_Actu", "PAGE_ActuBis", "PAGE_ActuTer"}},
            {"cityCode", {}},
            {"VERS", {}},
            {"ID", {}}},
           [](const Request& r) { return checkNumbers(r, {"ID"}); }},
          {"slot",
           {{"FROMwhere", {"PAGE_Actu", "PAGE_ActuBis", "PAGE_ActuTer"}},
            {"cityCode", {}},
            {"VERS", {}},
            {"maVille", {}}}}}},
        {"json_bp.php", {{"deals", {{"FROMwhere", {"PAGE_BonsPlans"}}, {"cityCode", {}}, {"VERS", {}}}}}},
        {"json_bonplan.php",
         {{"reserved",
           {{"FROMwhere", {"PAGE_BonsPlans"}},
            {"cityCode", {}},
            {"VERS", {}},
            {"type", {"congres", "adh"}}}}}},
        {"json_tourisme.php", {{"notice", {{"cityCode", {}}, {"code", {}}}}}},
        {"json_adh.php", {{"notice", {{"cityCode", {}}, {"code", {}}}}}},
        {"json_cat_bpbis_multiV.php", {{"categories", {{"cityCode", {}}, {"VERS", {}}, {"maVille", {}}}}}},
        {"json_search_v2_multiV.php",
         {{"search",
           {{"whereFrom", {"mainsearchinput"}},
            {"IDrequest", {}},
            {"cityCode", {}},
            {"VERS", {}},
            {"maVille", {}}}}}},
        {"json_fid_kdos.php",
         {{"gifts", {{"FROMwhere", {"PAGE_BonsPlans"}}, {"cityCode", {}}, {"VERS", {}}}}}},
        {"json_login_theme.php",
         {{"save",
           {{"whereFrom", {"user_theme"}}, {"cityCode", {}}, {"VERS", {}}, {"mail", {}}, {"themeListe", {}}},
           checkThemeChoice},
          {"themes",
           {{"cityCode", {}}, {"VERS", {}}, {"mail", {}}},
           [](const Request& r) -> std::optional<std::string> {
               // A save request with wrong fixed values or no themeListe can still fall through to
               // this form, as it asks for nothing beyond the edition, version and address.
               if (r.text("mail").find('@') == std::string::npos) return "mail is not an address";
               return std::nullopt;
           }}}},
        {"json_login.php",
         {{"login", {{"FROMwhere", {"login"}}, {"email", {}}, {"mdp", {}}, {"cityCode", {}}, {"VERS", {}}}},
          {"inscription",
           {{"FROMwhere", {"inscription"}},
            {"nom", {}},
            {"prenom", {}},
            {"email", {}},
            {"mdp", {}},
            {"cityCode", {}},
            {"VERS", {}}}}}},
        {"json.php",
         {{"comm", {{"whereFrom", {"comm"}}, {"as", {}}, {"cityCode", {}}, {"VERS", {}}}},
          {"fav", {{"whereFrom", {"fav"}}, {"nb", {}}, {"cityCode", {}}, {"VERS", {}}}, checkFavourites},
          {"category",
           {{"IDcat", {}}, {"IDsscat", {}}, {"cityCode", {}}, {"VERS", {}}},
           [](const Request& r) {
               // merchantLookupScript passes both fields straight to stoi, which throws on text
               // without a number.
               return checkNumbers(r, {"IDcat", "IDsscat"});
           }}}},
        {"json_multiV.php",
         {{"comm", {{"whereFrom", {"comm"}}, {"as", {}}, {"cityCode", {}}, {"VERS", {}}, {"SYST", {}}}},
          {"category",
           {{"IDcat", {}},
            {"IDsscat", {}},
            {"cityCode", {}},
            {"VERS", {}},
            {"maVille", {}},
            {"ouvert", {"0", "1"}}},
           [](const Request& r) {
               // The same guard for merchantsScript, which also converts both numbers without a
               // test of its own.
               return checkNumbers(r, {"IDcat", "IDsscat"});
           }}}},
        {"json_search.php",
         {{"search", {{"nom", {}}, {"marque", {}}, {"motcle", {}}, {"cityCode", {}}, {"VERS", {}}}}}},
        {"json_parking.php",
         {{"parking",
           {{"cityCode", {}}, {"VERS", {}}, {"id", {}}},
           [](const Request& r) { return checkNumbers(r, {"id"}); }}}},
        {"json_prod_multiV.php",
         {{"merchant", {{"FROMwhere", {"PAGE_Commerce"}}, {"asnum", {}}, {"cityCode", {}}, {"VERS", {}}}},
          {"product",
           {{"idprod", {}}, {"cityCode", {}}, {"VERS", {}}, {"maVille", {}}},
           [](const Request& r) { return checkNumbers(r, {"idprod"}); }},
          {"category",
           {{"cat", {}}, {"sscat", {}}, {"cityCode", {}}, {"VERS", {}}, {"maVille", {}}},
           [](const Request& r) {
               // Protects the stoi calls in the category branch of productsScript; a sscat of 0
               // passes, since it is a digit.
               return checkNumbers(r, {"cat", "sscat"});
           }}}},
        {"json_cat_prod_multiV.php", {{"categories", {{"cityCode", {}}, {"VERS", {}}, {"maVille", {}}}}}},
        {"json_photos_ville.php", {{"photos", {{"cityCode", {}}}}}},
        {"page_ville_webviewautresvilles.php",
         {{"page", {{"cityCode", {}}, {"VERS", {}}, {"device", {"Android", "Ios"}}}}}},
        {"page_ville_webviewinfo.php", {{"page", {{"cityCode", {}}}}}},
        // The edition's web site: the basket pages all carry siteV3=1.
        {"ajoutPanier",
         {{"add",
           {{"app", {"true"}},
            {"cityCode", {}},
            {"VERS", {}},
            {"idCommerce", {}},
            {"idProduit", {}},
            {"typeAjout", {"ajoutPanierLivr", "ajoutPanierCC"}},
            {"quantite", {}},
            {"declinaison", {}},
            {"declinaisonNum", {}},
            {"siteV3", {"1"}}}}}},
        {"panier", {{"basket", {{"siteV3", {"1"}}}}}},
        {"retirer", {{"remove", {{"ligne", {}}, {"siteV3", {"1"}}}}}},
        {"vider", {{"empty", {{"siteV3", {"1"}}}}}},
        {"commande", {{"order", {{"siteV3", {"1"}}}}}},
        {"majMiniPanierAppli", {{"status", {{"siteV3", {"1"}}}}}},
        {"fin", {{"status", {{"siteV3", {"1"}}, {"contenu", {}}}}}},
        {"token.php",
         {{"register",
           {{"task", {"register"}}, {"citycode", {}}},
           [](const Request& r) -> std::optional<std::string> {
               // The action field is optional, so it cannot be a table entry, where every listed
               // field is required. Absent it passes; present it must be "del".
               if (auto a = r.field("action"); a && *a != "del") return "action must be del";
               return std::nullopt;
           }}}},
    };
    return table;
}

// Why a form does not fit the request; empty when it fits. `discriminated` tells whether the request
// carries the form's fixed values (it is then the form the sender meant).
std::optional<std::string> misfit(const FormRule& form, const Request& req, bool& discriminated) {
    // Works in two passes, because the second returns at the first bad field. The fixed values are
    // therefore all compared beforehand, so that discriminated is already final when an error is
    // returned.
    discriminated = false;
    bool hasFixed = false, fixedMatch = true;
    for (const auto& f : form.fields) {
        if (f.allowed.empty()) continue;
        hasFixed = true;
        auto v = req.field(f.key);
        if (!v || std::find(f.allowed.begin(), f.allowed.end(), *v) == f.allowed.end()) fixedMatch = false;
    }
    // A form without fixed values is never discriminated; its error can then be reported only as
    // the first one.
    discriminated = hasFixed && fixedMatch;
    for (const auto& f : form.fields) {
        auto v = req.field(f.key);
        if (!v) return std::string("missing ") + f.key;
        if (!f.allowed.empty() && std::find(f.allowed.begin(), f.allowed.end(), *v) == f.allowed.end())
            return std::string(f.key) + "=" + *v + " is not accepted";
    }
    // Runs last, so an extra check can count on every listed field being present and holding an
    // allowed value.
    if (form.extra) return form.extra(req);
    return std::nullopt;
}

}  // namespace

// Returns the reason for a refusal, or nullopt when the request may go on. Expects formName to be
// empty on entry, since an empty name afterwards is how it knows that no form fitted. The name may
// already be set when a wrong edition or version is refused.
std::optional<std::string> checkRequest(const Context& ctx, Request& req) {
    auto it = rules().find(req.script);
    // Such a script passes with formName unset and without the edition and version checks below.
    if (it == rules().end()) return std::nullopt;  // not a checked script

    // Two errors are kept so that the reason concerns the form the sender meant. For
    // json_bp_multiV.php with FROMwhere=PAGE_Commerce and no asnum, the "push" form fails first,
    // on FROMwhere, but "merchant" has its fixed value and fails with "missing asnum", which is
    // the reason returned.
    std::optional<std::string> firstError, meantError;
    for (const auto& form : it->second) {
        bool discriminated = false;
        auto error = misfit(form, req, discriminated);
        if (!error) {
            req.formName = form.name;
            break;
        }
        if (!firstError) firstError = error;
        // Only the first recognised form counts, so where two forms share their fixed values the
        // earlier one in the table supplies the reason.
        if (discriminated && !meantError) meantError = error;
    }
    if (req.formName.empty()) return meantError ? meantError : firstError;

    // Every script names the edition; the scripts that carry the protocol version need a valid one.
    auto city = req.field("cityCode");
    // The token.php form spells the key in lower case. When neither spelling is present, as the
    // basket forms allow, the edition is not compared.
    if (!city) city = req.field("citycode");
    if (city && *city != ctx.fx.cityCode) return "unknown edition " + *city;
    // A version is exactly eight digits; a request without the field passes here, as forms that
    // need it have already required it.
    if (auto vers = req.field("VERS"); vers && (vers->size() != 8 || !allDigits(*vers)))
        return "VERS=" + *vers + " is not a protocol version";
    return std::nullopt;
}

// The reason goes into the error field only, and the body stays empty.
Reply refuse(std::string reason, int status) {
    Reply r{status, "", "text/html; charset=utf-8"};
    r.error = std::move(reason);
    return r;
}

}  // namespace demo
