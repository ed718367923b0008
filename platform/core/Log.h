#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The app's one print function. Every diagnostic line goes through print(), which writes nothing
// while the print switch is off and, when it is on, first masks secrets: the value of any key whose
// name holds password, passwd, pwd, mdp, token, key, secret, cookie or authorization
// (case-insensitive), in the forms "k=v", "k: v" and JSON "k":"v", becomes "***". Nothing in the
// platform hands request headers or bodies, cookies or tokens to it in the first place.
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

}  // namespace platform
