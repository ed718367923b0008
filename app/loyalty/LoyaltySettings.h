#pragma once

// The edition's settings for the outside loyalty service: where it answers and the account the app
// signs its requests with. The account code, login and password serve the `Authorization` header of
// those requests alone; nothing prints them.

#include <string>

namespace app {

struct LoyaltySettings {
    // The service's API host, ending in "/"; the requests go to its "apiv1/webapi.do".
    std::string host = "https://api.loyalty-service.example/";
    // The association's account at the service: a code of 9 capital letters and 5 digits, a login of
    // 6 lower-case letters and a password of 5.
    std::string accountCode = "SELBRINEA73420";
    std::string login = "selapp";
    std::string password = "kvmzq";
    // The web site that serves the loyalty sign-up and member-details page, ending in "/".
    std::string signUpHost = "https://www.adelya.example/";
};

}  // namespace app
