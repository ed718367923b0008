#pragma once

// A port: how a module of a lower layer calls a module of a higher one (the start-up calls the side
// menu, the content sync the basket...). The interface is the module's abstract class; the app
// assembly installs the real module. Until then, and in tests that leave the module out, every call
// goes to the interface's null module, which does nothing and says so through the app's print.

#include <memory>
#include <string_view>

namespace app {

struct AppContext;

// Reports a call made to a module that is not installed: "<port>: <call> called before the module
// was installed".
void reportUninstalledCall(const AppContext& ctx, std::string_view port, std::string_view call);

template <class Interface>
class Port {
  public:
    explicit Port(std::unique_ptr<Interface> null) : null_(std::move(null)) {}

    // Puts the real module in place (a later call replaces it, so a test can wrap the one installed).
    void install(std::shared_ptr<Interface> module) { module_ = std::move(module); }
    bool installed() const { return module_ != nullptr; }
    // The module installed; null before installation.
    const std::shared_ptr<Interface>& module() const { return module_; }

    Interface* operator->() const { return module_ ? module_.get() : null_.get(); }
    Interface& operator*() const { return *operator->(); }

  private:
    std::unique_ptr<Interface> null_;
    std::shared_ptr<Interface> module_;
};

}  // namespace app
