#pragma once

// A record's phone number and e-mail address on a detail page: the contact lines of its identity
// block, and what the call and mail buttons ask before they leave the app.

#include <optional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "shell/detail/IdentityBlock.h"

namespace shell {

// "tel : " + the number as written (blanks kept) and "email : " + the address, each when the record
// has it, against the right margin.
std::vector<IdentityLine> contactLines(const std::optional<std::string>& tel,
                                       const std::optional<std::string>& mail);

// The alert "Appel" with the number without its blanks, "Appeler" and "Annuler"; "Appeler" dials it
// when it is a phone number (telAddress), else nothing leaves the app.
void askToCall(app::AppContext& ctx, const std::string& number);
// The alert "Courriel" with the address, "Envoyer un mail" and "Annuler"; the first opens the mail
// application on it when it is one address (mailtoAddress).
void askToMail(app::AppContext& ctx, const std::string& mail);

}  // namespace shell
