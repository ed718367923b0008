/*
 * Keeps baskets, push tokens and messages, theme choices and accounts in memory, with one mutex
 * per store object. Lookups hand out copies, so no caller holds a reference into a container once
 * the lock is released; only the callback of withBasket changes a stored object in place. Nothing
 * is written to disk, so the contents end with the objects.
 */
#include "demo/Stores.h"

#include <random>

namespace demo {

int Basket::count() const {
    int n = 0;
    for (const auto& l : lines) n += l.quantity;
    return n;
}

// The callback runs while mutex_ is held, and std::mutex is not recursive: calling find or
// nextOrderNumber of the same store from inside it would lock up.
void BasketStore::withBasket(std::string& cookie, bool& created, const std::function<void(Basket&)>& edit) {
    std::lock_guard lock(mutex_);
    created = false;
    auto it = baskets_.find(cookie);
    if (it == baskets_.end()) {
        static thread_local std::mt19937_64 random{std::random_device{}()};
        char id[40];
        std::snprintf(id, sizeof id, "%016llx%04llx", static_cast<unsigned long long>(random()),
                      static_cast<unsigned long long>(++sessions_ & 0xFFFF));
        // An unknown cookie is replaced, not adopted. The caller must pass the new value on, or
        // the next request opens yet another session.
        cookie = id;
        it = baskets_.emplace(cookie, Basket{}).first;
        created = true;
    }
    edit(it->second);
}

std::optional<Basket> BasketStore::find(const std::string& cookie) const {
    std::lock_guard lock(mutex_);
    auto it = baskets_.find(cookie);
    if (it == baskets_.end()) return std::nullopt;
    return it->second;
}

int BasketStore::nextOrderNumber() {
    std::lock_guard lock(mutex_);
    // Incremented before use: from the initial 1000, the first order is 1001.
    return ++orders_;
}

void PushRegistry::registerToken(const std::string& token) {
    std::lock_guard lock(mutex_);
    tokens_.insert(token);
}

void PushRegistry::removeToken(const std::string& token) {
    std::lock_guard lock(mutex_);
    tokens_.erase(token);
}

std::vector<std::string> PushRegistry::tokens() const {
    std::lock_guard lock(mutex_);
    return {tokens_.begin(), tokens_.end()};
}

void PushRegistry::queue(PushMessage message) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(message));
}

std::optional<PushMessage> PushRegistry::next() {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return std::nullopt;
    PushMessage m = std::move(queue_.front());
    queue_.pop_front();
    return m;
}

void ThemeChoices::store(const std::string& mail, std::vector<int> themes) {
    std::lock_guard lock(mutex_);
    choices_[mail] = std::move(themes);
}

std::optional<std::vector<int>> ThemeChoices::find(const std::string& mail) const {
    std::lock_guard lock(mutex_);
    auto it = choices_.find(mail);
    if (it == choices_.end()) return std::nullopt;
    return it->second;
}

bool AccountBook::add(DemoAccount account) {
    std::lock_guard lock(mutex_);
    // emplace leaves an existing entry untouched, so a repeated e-mail returns false and the first
    // password stays.
    return accounts_.emplace(account.email, account).second;
}

std::optional<DemoAccount> AccountBook::find(const std::string& email) const {
    std::lock_guard lock(mutex_);
    auto it = accounts_.find(email);
    if (it == accounts_.end()) return std::nullopt;
    return it->second;
}

}  // namespace demo
