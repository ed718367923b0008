#pragma once

// Address schemes of the app's own (an app-link scheme a hosted page puts in front of addresses for
// the app to open), made known to the web engine. A web view reports a navigation to an unknown
// scheme to no one, so such links would never reach the app; once registered, every navigation to
// them is reported like any other (WebEvent) and loads nothing.

#include <QUrl>
#include <string>
#include <vector>

namespace platform {

// Registers the schemes (without "://") as schemes whose address the page's text alone makes: nothing
// in it is read as a host or a port. The web engine learns them as it starts, with the first web view:
// they are registered before any web view is made.
void registerAppSchemes(const std::vector<std::string>& schemes);
// The schemes registered so far.
const std::vector<std::string>& appSchemes();

// The address of a URL the web engine reports, as the page wrote it. Qt reads what follows a
// registered scheme's "//" as a host, so an address behind it ("tavelolink://https://...") would lose
// the colon of its own scheme, read as an empty port ("https//..."): that colon is put back.
std::string addressAsWritten(const QUrl& url);

}  // namespace platform
