/*
 * Shows a record's phone number and mail address, and asks the user before handing either one to
 * the device. Each alert works out the address to open when it is put up, and the answer passes it
 * to openIfValid, which opens it or logs that there was none.
 */
#include "shell/detail/Contacts.h"

#include "app/Print.h"
#include "shell/kit/ContactAddresses.h"
#include "shell/kit/TextFixes.h"

namespace shell {

namespace {

// Opens the address when there is one; a text that is not one is only logged.
void openIfValid(app::AppContext& ctx, const std::optional<std::string>& address, const char* what) {
    if (address) {
        ctx.sys.device.openURL(*address);
    } else {
        app::print(ctx, std::string("detail: not a ") + what + ", nothing opened");
    }
}

}  // namespace

std::vector<IdentityLine> contactLines(const std::optional<std::string>& tel,
                                       const std::optional<std::string>& mail) {
    // Only the presence of a value is tested here, not its form: any text that is set becomes a
    // line.
    std::vector<IdentityLine> lines;
    if (tel) lines.push_back({.text = "tel : " + *tel, .align = platform::TextAlign::Right});
    if (mail) lines.push_back({.text = "email : " + *mail, .align = platform::TextAlign::Right});
    return lines;
}

void askToCall(app::AppContext& ctx, const std::string& number) {
    const std::string dial = callnumber(number);
    // The address is computed now and kept by value in the callback, because `number` is a
    // reference that may be gone when the user answers.
    ctx.sys.native.showAlert("Appel", dial, {"Appeler", "Annuler"},
                             [&ctx, address = telAddress(number)](const platform::AlertResult& r) {
                                 // Buttons count from 1 in the order listed, so 1 is "Appeler".
                                 // "Annuler" and a dismissed alert both end without opening or
                                 // logging anything.
                                 if (!r.dismissed && r.index == 1) openIfValid(ctx, address, "phone number");
                             });
}

void askToMail(app::AppContext& ctx, const std::string& mail) {
    ctx.sys.native.showAlert("Courriel", mail, {"Envoyer un mail", "Annuler"},
                             [&ctx, address = mailtoAddress(mail)](const platform::AlertResult& r) {
                                 if (!r.dismissed && r.index == 1) openIfValid(ctx, address, "mail address");
                             });
}

}  // namespace shell
