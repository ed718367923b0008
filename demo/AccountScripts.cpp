// json_login.php: the app account's login and sign-up. A login is checked against the fixture's
// accounts and those signed up during the run; a sign-up adds an account for the run, unless its
// e-mail is already known. Passwords are compared only, never logged nor sent back.
#include <optional>

#include "demo/Scripts.h"
#include "demo/Stores.h"

namespace demo {

namespace {

std::optional<DemoAccount> fixtureAccount(const Context& ctx, const std::string& email) {
    for (const auto& u : ctx.fx.edition.at("users")) {
        if (u.value("mail", "") != email) continue;
        return DemoAccount{u.value("nom", ""), u.value("prenom", ""), email, u.value("mdp", "")};
    }
    return std::nullopt;
}

std::optional<DemoAccount> knownAccount(const Context& ctx, const std::string& email) {
    if (auto a = fixtureAccount(ctx, email)) return a;
    return ctx.accounts.find(email);
}

Reply refuse(const std::string& text) {
    return Reply::json({{"erreur", text}});
}

Reply login(const Context& ctx, const Request& req) {
    const auto account = knownAccount(ctx, req.text("email"));
    if (!account || account->mdp.empty() || account->mdp != req.text("mdp"))
        return refuse("Email ou mot de passe incorrect");
    return Reply::json({{"retour", "Bienvenue " + account->prenom + " !"},
                        {"nom", wireText(account->nom)},
                        {"prenom", wireText(account->prenom)},
                        {"email", account->email}});
}

Reply signUp(const Context& ctx, const Request& req) {
    DemoAccount account{req.text("nom"), req.text("prenom"), req.text("email"), req.text("mdp")};
    if (account.email.find('@') == std::string::npos) return refuse("L'adresse email n'est pas valide");
    if (fixtureAccount(ctx, account.email) || !ctx.accounts.add(account))
        return refuse("Un compte existe déjà avec cet email");
    return Reply::json({{"retour", "Votre compte est créé"}});
}

}  // namespace

Reply accountScript(const Context& ctx, const Request& req) {
    if (req.formName == "inscription") return signUp(ctx, req);
    return login(ctx, req);
}

}  // namespace demo
