#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The app's one print function. Every diagnostic line goes through print(), which writes nothing
// while the print switch is off and, when it is on, first masks secrets: the value of any key that
// names a secret (isSecretKey), in the forms "k=v", "k: v" and JSON "k":"v", becomes "***"; a JSON
// array or object under such a key is masked whole. Nothing in the platform hands request headers
// or bodies, cookies or tokens to it in the first place.
void print(std::string_view line);

// The print switch (on at start).
void setPrintEnabled(bool on);
bool printEnabled();

// Where printed lines go: standard error by default. A test captures them by installing its own
// sink; an empty function restores the default.
using PrintSink = std::function<void(std::string_view line)>;
void setPrintSink(PrintSink sink);

// The line with every secret value masked, as print() writes it.
std::string redactSecrets(std::string_view line);

// Whether a key names a secret, in any case: it holds password, passwd, pwd, mdp, motdepasse,
// mot_de_passe, token, key, secret, cookie, session, sessid (PHPSESSID) or authorization, or it is
// pass, sid, code or auth.
bool isSecretKey(std::string_view key);

// An address as it may be logged: without its query and fragment, which can carry a session, a
// token or what the user typed.
std::string addressForLog(std::string_view address);

}  // namespace platform
