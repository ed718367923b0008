/*
 * Builds the sign-up tab's address by plain joining, so the host must bring its own trailing
 * slash; idAlpha counts only when connected.
 */
#include "screens/loyalty/SignUpPage.h"

#include "platform/data/Encoding.h"

namespace screens::loyalty {

std::string signUpAddress(const std::string& host, bool connected, const std::string& idAlpha) {
    std::string address = host + kSignUpPage + "?";
    if (connected) address += "&idAlpha=" + platform::percentEncode(idAlpha, "-._~") + "&whereFrom=taveloApp";
    return address;
}

}  // namespace screens::loyalty
