#pragma once

// The splash as the start-up reaches it (shell/launch implements it).

namespace app {

struct AppContext;

class SplashPort {
  public:
    virtual ~SplashPort() = default;

    // Draws the splash in front of the side menu and the scene area.
    virtual void draw() = 0;
    // Fades it out and removes it (the launch gate opened).
    virtual void tearDown() = 0;
};

class NullSplash : public SplashPort {
  public:
    explicit NullSplash(const AppContext& ctx) : ctx_(ctx) {}
    void draw() override;
    void tearDown() override;

  protected:
    void report(const char* call) const;
    const AppContext& ctx_;
};

}  // namespace app
