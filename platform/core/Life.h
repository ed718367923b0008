#pragma once

#include <memory>

namespace platform {

// A weak view of a LifeToken. Callbacks that may run after their owner is gone (network replies,
// timers, native events of hidden or destroyed screens and rows) keep a Watch and check alive()
// before they draw. A default Watch has no owner and is always alive.
class Watch {
  public:
    Watch() = default;
    bool alive() const { return !bound_ || !life_.expired(); }
    bool bound() const { return bound_; }

  private:
    friend class LifeToken;
    explicit Watch(std::weak_ptr<const char> life) : life_(std::move(life)), bound_(true) {}
    std::weak_ptr<const char> life_;
    bool bound_ = false;
};

// Held by whatever owns a lifetime (a screen's view, a display object, a table row). Ending it, or
// destroying it, makes every Watch taken from it report dead.
class LifeToken {
  public:
    LifeToken() : life_(std::make_shared<const char>(0)) {}
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;
    LifeToken(LifeToken&&) noexcept = default;
    LifeToken& operator=(LifeToken&&) noexcept = default;

    Watch watch() const { return life_ ? Watch(life_) : Watch(std::weak_ptr<const char>()); }
    bool alive() const { return life_ != nullptr; }
    void end() { life_.reset(); }
    // Starts a new lifetime; watches of the previous one stay dead.
    void renew() { life_ = std::make_shared<const char>(0); }

  private:
    std::shared_ptr<const char> life_;
};

}  // namespace platform
