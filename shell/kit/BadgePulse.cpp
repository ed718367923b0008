#include "shell/kit/BadgePulse.h"

#include <functional>

namespace shell {

namespace {

void scaleTo(platform::Transitions& transitions, const std::shared_ptr<platform::DisplayObject>& badge,
             double scale, std::function<void()> done) {
    platform::TransitionParams p;
    p.time = 500;
    p.xScale = p.yScale = scale;
    p.easing = platform::Easing::InOutQuad;
    p.onComplete = std::move(done);
    transitions.to(badge, std::move(p));
}

}  // namespace

void pulseBadge(platform::RunLoop& loop, platform::Transitions& transitions,
                const std::shared_ptr<platform::Group>& badge) {
    // Drawn once and scaled as an image while it pulses, rather than drawn anew at each scale.
    badge->scalesAsImage = true;
    std::weak_ptr<platform::DisplayObject> weak = badge;
    platform::Transitions* t = &transitions;
    loop.after(
        1000,
        [weak, t](int, platform::TimerHandle) {
            auto b = weak.lock();
            if (!b) return;
            scaleTo(*t, b, 0.8, [weak, t] {
                if (auto again = weak.lock()) scaleTo(*t, again, 1, {});
            });
        },
        platform::TimerOptions{.iterations = 0, .owner = badge->watch()});
}

}  // namespace shell
