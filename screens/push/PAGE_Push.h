#pragma once

// The push overlay: the received message's title and text, the fetch of the item it announces
// into its channel's SQLite file, and "EN SAVOIR PLUS", which opens the item's detail screen.

#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "app/push/PushPayload.h"
#include "platform/scene/Scene.h"
#include "platform/widget/Button.h"

namespace screens::push {

class PAGE_Push : public platform::Scene {
  public:
    explicit PAGE_Push(app::AppContext& ctx) : ctx_(ctx) {}

    void create(platform::Group& view, const platform::Params& params) override;
    void show(platform::ScenePhase phase, const platform::Params& params) override;
    void hide(platform::ScenePhase phase) override;

  private:
    void fetch();
    // The fetch has stored its reply: the button is offered once the announced item is in its table.
    void stored(const std::optional<std::string>& asnumber);
    void follow();
    void close();

    app::AppContext& ctx_;
    app::PushedItem item_;
    std::optional<std::string> asnumber_;
    std::shared_ptr<platform::Button> follow_;
};

}  // namespace screens::push
