#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/display/Stage.h"
#include "platform/display/Transitions.h"
#include "platform/scene/Scene.h"

namespace platform {

enum class Effect {
    None,
    Fade,
    CrossFade,
    SlideLeft,
    SlideRight,
    SlideUp,
    SlideDown,
    FromRight,
    FromLeft,
    FromTop,
    FromBottom
};

struct GotoOptions {
    Effect effect = Effect::None;
    double time = 500;
    Params params = Params::object();
};

struct OverlayOptions {
    bool isModal = false;
    Effect effect = Effect::None;
    double time = 500;
    Params params = Params::object();
};

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

// Named scenes built from a factory table, scene changes with effects, one overlay at a time.
// Scene changes asked for while another is under way run once it completes, in order.
class SceneManager {
  public:
    SceneManager(Stage& stage, Transitions& transitions, RunLoop& loop);
    ~SceneManager();

    // The scene stage: the group that holds every scene's view and the overlay.
    Group& stageGroup() { return *stageGroup_; }
    const std::shared_ptr<Group>& stageGroupRef() const { return stageGroup_; }

    void registerScene(const std::string& name, SceneFactory factory);
    bool isRegistered(const std::string& name) const { return factories_.count(name) != 0; }

    void gotoScene(const std::string& name, GotoOptions options = {});
    void showOverlay(const std::string& name, OverlayOptions options = {});
    void hideOverlay(Effect effect = Effect::None, double time = 0);

    // Destroys a scene's view (recycle: keeps the scene object, so the next visit runs create again).
    // Removing the current scene, the overlay or a scene that is not loaded does nothing.
    void removeScene(const std::string& name, bool recycle = false);
    // Removes every scene but the current one and the overlay.
    void removeHidden(bool recycle = false);
    // Makes the scene object; with buildView it also runs create with the params (view hidden).
    void loadScene(const std::string& name, bool buildView = false, const Params& params = Params::object());

    Scene* getScene(const std::string& name) const;
    Scene* currentScene() const;
    Scene* overlay() const { return overlay_.get(); }
    std::string currentSceneName() const { return current_; }
    std::string previousSceneName() const { return previous_; }
    // The overlay that the last scene change closed as it went ("" when none was up): a scene opened
    // from an overlay tells it from this.
    std::string previousOverlayName() const { return previousOverlay_; }
    std::string overlayName() const { return overlay_ ? overlay_->name() : std::string(); }
    bool isChanging() const { return busy_; }

    // Set freely by the app: the back key's target, and whether an overlay is up.
    std::string returnTo;
    bool isOverlay = false;

    // Every scene change asked for, in order (diagnostics and tests).
    const std::vector<std::string>& requests() const { return requests_; }
    // Called when a scene name has no factory (the request is dropped).
    std::function<void(const std::string&)> onUnknownScene;

  private:
    struct Request {
        enum Kind { Goto, ShowOverlay, HideOverlay } kind;
        std::string name;
        GotoOptions gotoOptions;
        OverlayOptions overlayOptions;
    };
    void submit(Request r);
    void pump();
    void doGoto(const std::string& name, const GotoOptions& options);
    void doShowOverlay(const std::string& name, const OverlayOptions& options);
    void doHideOverlay(Effect effect, double time, bool immediate);
    Scene* ensureScene(const std::string& name);
    void buildView(Scene& s, const Params& params, bool insertAtTop);
    void destroyView(Scene& s);
    void discard(std::unique_ptr<Scene> s);
    void runEffect(Effect effect, double time, Group* incoming, Group* outgoing, bool incomingOnly,
                   std::function<void()> done);
    void setBlocking(bool on);

    Stage& stage_;
    Transitions& transitions_;
    RunLoop& loop_;
    std::shared_ptr<Group> stageGroup_;
    std::shared_ptr<DisplayObject> blocker_;
    std::shared_ptr<DisplayObject> modalBlocker_;
    std::map<std::string, SceneFactory> factories_;
    std::map<std::string, std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> overlay_;
    std::vector<std::unique_ptr<Scene>> graveyard_;
    std::deque<Request> queue_;
    std::vector<std::string> requests_;
    std::string current_, previous_, previousOverlay_;
    bool busy_ = false;
    LifeToken life_;
};

}  // namespace platform
