#pragma once

// The server's mutable state besides its switches: the baskets of the web site's sessions, the push
// registrations and queue, and the themes each account chose. Each store locks itself; handlers on any
// listener thread may use them.

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "demo/DemoServer.h"

namespace demo {

struct BasketLine {
    int prodnum = 0;
    std::string nom, prix, variant;
    int variantNum = 0;  // 0: no variant
    int quantity = 0;
};

struct Basket {
    std::string type;  // "ajoutPanierLivr", "ajoutPanierCC", or empty while the basket is empty
    std::vector<BasketLine> lines;
    int lastOrder = 0;

    int count() const;
};

class BasketStore {
  public:
    // The basket of a session cookie; `created` tells that the cookie was unknown and a session was opened.
    // `edit` runs under the store's lock and may change the basket.
    void withBasket(std::string& cookie, bool& created, const std::function<void(Basket&)>& edit);
    // A copy of a session's basket, without opening a session.
    std::optional<Basket> find(const std::string& cookie) const;
    int nextOrderNumber();

  private:
    mutable std::mutex mutex_;
    std::map<std::string, Basket> baskets_;
    uint64_t sessions_ = 0;
    int orders_ = 1000;
};

class PushRegistry {
  public:
    void registerToken(const std::string& token);
    void removeToken(const std::string& token);
    std::vector<std::string> tokens() const;
    void queue(PushMessage message);
    std::optional<PushMessage> next();

  private:
    mutable std::mutex mutex_;
    std::set<std::string> tokens_;
    std::deque<PushMessage> queue_;
};

// The themes each account (by e-mail) saved during the run; the next theme list follows them.
class ThemeChoices {
  public:
    void store(const std::string& mail, std::vector<int> themes);
    std::optional<std::vector<int>> find(const std::string& mail) const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<int>> choices_;
};

// The app accounts signed up during the run, by e-mail, beside the fixture's: one sign-up per
// e-mail. Only what the login answers is kept with the password.
struct DemoAccount {
    std::string nom, prenom, email, mdp;
};

class AccountBook {
  public:
    // False when the e-mail is already known.
    bool add(DemoAccount account);
    std::optional<DemoAccount> find(const std::string& email) const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, DemoAccount> accounts_;
};

}  // namespace demo
