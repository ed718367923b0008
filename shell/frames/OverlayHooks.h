#pragma once

// The hooks an overlay calls on the scene beneath it (`parentScene`): `overlayBegan` as the overlay
// is about to appear, `overlayEnded` once it has disappeared. A screen that must do something while
// an overlay covers it (detach the side menu's drag handler, move its native fields out of sight)
// implements them; the overlays that call them do so on any scene, and a scene without the hooks
// is left alone.

#include "platform/scene/Scene.h"

namespace shell {

class OverlayHooks {
  public:
    virtual ~OverlayHooks() = default;
    virtual void overlayBegan() = 0;
    virtual void overlayEnded() = 0;
};

// The hooks of the scene beneath the overlay, or null when it has none.
inline OverlayHooks* overlayHooksBeneath(const platform::Scene& overlay) {
    return dynamic_cast<OverlayHooks*>(overlay.parentScene());
}

}  // namespace shell
