#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Life.h"
#include "platform/display/DisplayObject.h"

namespace platform {

class SceneManager;

// Scene parameters: a small table of texts, numbers and nested records.
using Params = nlohmann::json;

enum class ScenePhase { Will, Did };

// A screen. The manager builds its view with create(), shows and hides it, and destroys the view
// with destroy(); the scene object itself may outlive its view (recycling).
class Scene {
  public:
    virtual ~Scene();

    virtual void create(Group& view, const Params& params);
    virtual void show(ScenePhase phase, const Params& params);
    virtual void hide(ScenePhase phase);
    virtual void destroy();

    const std::string& name() const { return name_; }
    // The view, or null while it is not built.
    Group* view() const { return view_.get(); }
    std::shared_ptr<Group> viewRef() const { return view_; }
    // Alive from create until destroy: callbacks that draw check it.
    Watch alive() const { return life_.watch(); }
    // For an overlay: the scene beneath it.
    Scene* parentScene() const { return parent_; }
    SceneManager* manager() const { return manager_; }

  private:
    friend class SceneManager;
    std::string name_;
    std::shared_ptr<Group> view_;
    LifeToken life_{};
    Scene* parent_ = nullptr;
    SceneManager* manager_ = nullptr;
};

}  // namespace platform
