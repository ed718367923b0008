#pragma once

#include <string>

#include "platform/scene/Scene.h"

namespace platform {

// The platform's own test scene: one object of every kind, and a button-like box that counts taps.
// Shown by the desktop host when no app is loaded, and rendered by the screenshot test.
class SampleScene : public Scene {
  public:
    // imagePath and maskPath may be empty: those objects are then left out.
    SampleScene(std::string imagePath, std::string maskPath)
        : imagePath_(std::move(imagePath)), maskPath_(std::move(maskPath)) {}
    void create(Group& view, const Params& params) override;

  private:
    std::string imagePath_, maskPath_;
    int taps_ = 0;
};

}  // namespace platform
