#pragma once

// The loyalty card screen on the app harness: the real app, the side menu built as the start-up
// builds it, stand-ins for the home screen and the merchant page, and a scripted loyalty service
// and content server. The helpers write the service's answers and find what the user sees.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/data/Json.h"
#include "platform/widget/TableView.h"
#include "screens/loyalty/PAGE_Fidelite.h"
#include "tests/support/AppHarness.h"
#include "tests/support/AppParts.h"
#include "tests/support/Replies.h"

namespace loyaltytest {

using platform::Json;
using platform::ScriptedReply;
using platform::SentRequest;

// ---- The loyalty service's answers

struct Programme {
    std::string group;
    std::optional<std::string> idExternal;  // none: an empty element
    std::string salesDescr;
    std::string nbPoint = "0", nbCredit = "0";
};

inline const std::string kIdAlpha = "ADL7F3K2M9";
inline const std::string kEmail = "camille.roux@exemple.fr";
inline const std::string kCard = "4848000123";

// One FidelityMember element of the member Camille Roux.
std::string memberElement(const Programme& p, const std::string& idAlpha = kIdAlpha);
// The collective card with these points.
Programme collectiveCard(const std::string& points);
// A member answer: a `list` of the entries, or the first entry alone; an XML declaration first.
std::string memberAnswer(const std::vector<Programme>& entries, bool list = true, bool declaration = false);
std::string errorAnswer(const std::string& code);
inline const std::string kSearchOk = "<result><code>OK</code></result>";

// Which of the requests an address is.
bool isSearch(const SentRequest& r);
bool isIdAlphaShow(const SentRequest& r);
bool isCardsShow(const SentRequest& r);

// ---- The content server's merchants

// A MerchantArray of 30 positions with these loyalty values (positions 26 and 27).
Json merchantArray(const std::string& asnumber, const std::string& nom, const std::string& fidind,
                   const std::string& fidcom);

// ---- The fixture

class LoyaltyScreen : public apptest::AppTest {
  public:
    LoyaltyScreen();

    // The service answers a sign-in of Camille Roux, and the member list with these entries.
    void serveSignIn(const std::vector<Programme>& cards, bool list = true);
    void serveCards(ScriptedReply reply);
    // json.php answers the lookup of this merchant key.
    void serveMerchant(const std::string& asnumber, ScriptedReply reply);
    void serveMerchant(const std::string& asnumber, const std::string& nom, const std::string& fidind,
                       const std::string& fidcom);
    // A merchant already in the cache.
    void cacheMerchant(const std::string& asnumber, const std::string& nom, const std::string& fidind,
                       const std::string& fidcom);
    // A member stored on the device.
    void storeMember(const std::string& idAlpha = kIdAlpha);

    // Opens the loyalty card as the menu does (removed first, no effect) and lets 500 ms pass.
    void open();
    screens::loyalty::PAGE_Fidelite* screen() const;
    screens::loyalty::LoginForm* form() const;
    platform::TableView* list() const;
    // Types into a field and ends its editing, as a user leaving the field does.
    void fill(platform::TextField& field, const std::string& text);
    void signIn(const std::string& email = kEmail, const std::string& card = kCard);
    void tapValider();
    void tapTab(const std::string& label);
    // The back arrow of the header.
    void tapBack();
    // The texts of every row of a list (the member list by default), one string per row (texts joined by " |
    // "): the list is scrolled to each row in turn, then back to its top.
    std::vector<std::string> rowTexts(platform::TableView* table = nullptr);
    // Taps the member row that shows this text.
    bool tapRow(const std::string& text);
    std::vector<std::string> tabLabels() const;
    std::vector<std::string> storedMembers() const;
    std::size_t sent(bool (*kind)(const SentRequest&));
    std::string alertText() const;
    double stageX() const { return host.scenes.stageGroupRef()->x; }
};

}  // namespace loyaltytest
