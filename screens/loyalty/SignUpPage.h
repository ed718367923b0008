#pragma once

// The loyalty sign-up tab ("Inscription", "Mes infos" once a member is stored): the loyalty
// service's web page in a web view under the tab bar. Without a member it is the sign-up form;
// with one, the query names the member so that the page shows their details:
//
//   <host>fiche_formulaire_orvel_app.php?
//   <host>fiche_formulaire_orvel_app.php?&idAlpha=<idAlpha>&whereFrom=taveloApp
//
// The member id is percent-encoded, so that an id holding "&" or "#" stays one value.

#include <string>

namespace screens::loyalty {

inline constexpr const char* kSignUpPage = "fiche_formulaire_orvel_app.php";

std::string signUpAddress(const std::string& host, bool connected, const std::string& idAlpha);

}  // namespace screens::loyalty
