#pragma once

// The home screen as other screens reach it (screens/home implements it): its search field floats
// above every screen, so the screens shown over it park it or stop its placement.

namespace app {

struct AppContext;

class HomePort {
  public:
    virtual ~HomePort() = default;

    // Start and stop the per-frame placement of the search fields (`ecouteursearchfield`); the
    // account overlays stop it while they are shown.
    virtual void installEcouteursearchfield() = 0;
    virtual void removeEcouteursearchfield() = 0;
    // Moves the home screen's search field out of view (x and y -1000).
    virtual void hideSearchField() = 0;
};

class NullHome : public HomePort {
  public:
    explicit NullHome(const AppContext& ctx) : ctx_(ctx) {}
    void installEcouteursearchfield() override;
    void removeEcouteursearchfield() override;
    void hideSearchField() override;

  protected:
    void report(const char* call) const;
    const AppContext& ctx_;
};

}  // namespace app
