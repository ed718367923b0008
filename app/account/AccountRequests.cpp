/*
 * Sends the login and sign-up forms through one shared post, turns the reply into a typed outcome,
 * and builds the account objects that sign-in stores. Both forms differ only in their leading
 * fields; the common ones are added by the request layer. The reply reader and the account
 * builders are plain functions of their arguments and touch no session state.
 */
#include "app/account/AccountRequests.h"

#include "app/Print.h"
#include "app/ServerRequest.h"

namespace app {

namespace {

constexpr const char* kScript = "json_login.php";
// One channel for both forms: the answer of an older request is dropped once a newer one leaves.
constexpr const char* kChannel = "account";

// `AnyTown` keeps the answer valid if the user picks another town while waiting, since an account
// doesn't belong to a town.
void post(AppContext& ctx, std::vector<platform::FormField> lead,
          std::function<void(const AccountOutcome&)> done) {
    ctx.requests.post({.script = kScript,
                       .lead = std::move(lead),
                       .common = CommonFields::CityVersion,
                       .town = TownRule::AnyTown,
                       .channel = kChannel},
                      [&ctx, done = std::move(done)](const ServerReply& reply) {
                          AccountOutcome outcome = readAccountReply(reply.body);
                          // A body with the outcome NoAnswer can only mean that parsing failed.
                          // Without a body the request layer has already logged the reason, so
                          // nothing is printed twice.
                          if (reply.body && outcome.kind == AccountOutcome::Kind::NoAnswer)
                              print(ctx, "account: the reply is not a JSON object");
                          if (done) done(outcome);
                      });
}

}  // namespace

AccountOutcome readAccountReply(const std::optional<std::string>& body) {
    AccountOutcome out;
    if (!body) return out;
    auto parsed = platform::parseJson(*body);
    if (!parsed.ok || !parsed.value.is_object()) return out;
    out.reply = std::move(parsed.value);
    // Only the key's presence counts, not its text: a reply with an empty `erreur` is still
    // Refused. Testing it before `retour` makes a refusal win when both are there.
    if (out.reply.contains("erreur")) {
        out.kind = AccountOutcome::Kind::Refused;
        out.message = platform::jsonText(out.reply, "erreur");
    } else if (out.reply.contains("retour")) {
        out.kind = AccountOutcome::Kind::Accepted;
        out.message = platform::jsonText(out.reply, "retour");
    } else {
        out.kind = AccountOutcome::Kind::Silent;
    }
    return out;
}

void postLogin(AppContext& ctx, const LoginForm& form, std::function<void(const AccountOutcome&)> done) {
    post(ctx, {{"FROMwhere", "login"}, {"email", form.email}, {"mdp", form.mdp}}, std::move(done));
}

void postSignUp(AppContext& ctx, const SignUpForm& form, std::function<void(const AccountOutcome&)> done) {
    post(ctx,
         {{"FROMwhere", "inscription"},
          {"nom", form.nom},
          {"prenom", form.prenom},
          {"email", form.email},
          {"mdp", form.mdp}},
         std::move(done));
}

SignUpCheck checkSignUp(const std::string& mdp, const std::string& confirmation) {
    // Equality comes first, so "abc" against "abd" gives Mismatch although both are too short as
    // well.
    if (mdp != confirmation) return SignUpCheck::Mismatch;
    if (mdp.size() < kMinPasswordBytes) return SignUpCheck::TooShort;
    return SignUpCheck::Ok;
}

platform::Json loginAccount(const platform::Json& reply) {
    return {{"nom", platform::jsonText(reply, "nom")},
            {"prenom", platform::jsonText(reply, "prenom")},
            {"email", platform::jsonText(reply, "email")},
            {"fbid", ""}};
}

platform::Json signUpAccount(const SignUpForm& form) {
    // Taken from what the user typed, not from the reply, and the password is left out.
    return {{"nom", form.nom}, {"prenom", form.prenom}, {"email", form.email}, {"fbid", ""}};
}

// The social profile gives one undivided name, so all of it goes into `nom`.
platform::Json socialAccount(const std::string& name, const std::string& email) {
    return {{"nom", name}, {"prenom", ""}, {"email", email}, {"fbid", ""}};
}

}  // namespace app
