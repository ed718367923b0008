#pragma once

// The account's login and sign-up on the app's server: one script, `json_login.php`, two forms,
// one kind of answer (AccountReply, a JSON object):
//
//   login    FROMwhere = "login",       email, mdp, cityCode, VERS
//   sign-up  FROMwhere = "inscription", nom, prenom, email, mdp, cityCode, VERS
//
//   erreur   the server refuses: its text goes into the alert "Attention"; nothing is signed in,
//            even when the reply carries `retour` too
//   retour   the server accepts: its text goes into the alert "Parfait" and the account is signed in
//   nom, prenom, email   the account as the server knows it (read after a login only)
//
// No answer, a status other than 2xx and a reply that is not a JSON object all count as no answer.
// The typed password goes into the form only: it is never printed, stored or handed on.

#include <functional>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "platform/data/Json.h"

namespace app {

struct LoginForm {
    std::string email, mdp;
};

struct SignUpForm {
    std::string nom, prenom, email, mdp;
};

// What the server answered.
struct AccountOutcome {
    enum class Kind {
        NoAnswer,  // a network error, a failed status, a reply that is not a JSON object
        Refused,   // `erreur`: message holds its text
        Accepted,  // `retour` without `erreur`: message holds its text
        Silent,    // a JSON object with neither
    };
    Kind kind = Kind::NoAnswer;
    std::string message;
    platform::Json reply = platform::Json::object();  // the decoded object (empty without one)
};

// Reads a reply body (none: no answer).
AccountOutcome readAccountReply(const std::optional<std::string>& body);

// Posts the form; the outcome comes once the server answered (a newer account request drops the
// older one's answer).
void postLogin(AppContext& ctx, const LoginForm& form, std::function<void(const AccountOutcome&)> done);
void postSignUp(AppContext& ctx, const SignUpForm& form, std::function<void(const AccountOutcome&)> done);

// The sign-up's own checks, in this order: the two passwords equal byte for byte, then the password
// at least 8 bytes long (UTF-8: an accented letter counts two).
enum class SignUpCheck { Ok, Mismatch, TooShort };
SignUpCheck checkSignUp(const std::string& mdp, const std::string& confirmation);
inline constexpr std::size_t kMinPasswordBytes = 8;

// The account handed to `save_user` after each road.
platform::Json loginAccount(const platform::Json& reply);
platform::Json signUpAccount(const SignUpForm& form);
platform::Json socialAccount(const std::string& name, const std::string& email);

}  // namespace app
