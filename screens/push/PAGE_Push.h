#pragma once

// The push overlay: the received message's title and text, the fetch of the item it announces
// into its channel's SQLite file, and "EN SAVOIR PLUS", which opens the item's detail screen.

#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "app/push/PushPayload.h"
#include "platform/widget/Button.h"
#include "shell/frames/ScreenFrame.h"

namespace screens::push {

class PAGE_Push : public shell::ScreenFrame {
  public:
    explicit PAGE_Push(app::AppContext& ctx);

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void willHide() override;

    void fetch();
    // The fetch has ended (stored, failed or empty): the button is offered.
    void stored(const std::optional<std::string>& asnumber);
    // Offers the button, or shows it dimmed and inactive.
    void offer(bool enabled);
    void follow();
    void close() override;

    app::PushedItem item_;
    std::optional<std::string> asnumber_;
    std::shared_ptr<platform::Button> follow_;
};

}  // namespace screens::push
