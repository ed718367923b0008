/*
 * Switches scenes and overlays by queuing requests and running one at a time. submit() queues a
 * request and pump() starts it only while busy_ is false; its completion, at once or when the
 * transition ends, clears busy_ and pumps again. Scenes are made on demand from their factories
 * and kept in scenes_, whereas a shown overlay is owned by overlay_ alone. Scene hooks may call
 * back into the manager, so scenes are looked up again by name after them, and discarded ones are
 * freed later from the loop. Loading and removing scenes act at once, outside the queue.
 */
#include "platform/scene/SceneManager.h"

#include "platform/display/Shapes.h"

namespace platform {
namespace {

// An invisible rectangle that still takes touches and taps, and whose listeners return true to
// stop them there. It is three times the stage area and centred on it: for an area of 320 by 480
// it is 960 by 1440, reaching one full area past each edge.
std::shared_ptr<Rect> makeBlocker(const Stage& stage) {
    const auto& a = stage.area();
    auto r = std::make_shared<Rect>(a.width * 3, a.height * 3);
    r->x = a.width / 2;
    r->y = a.height / 2;
    r->isVisible = false;
    r->isHitTestable = true;
    r->name = "sceneBlocker";
    r->addTouchListener([](const TouchEvent&) { return true; });
    r->addTapListener([](const TapEvent&) { return true; });
    return r;
}

}  // namespace

SceneManager::SceneManager(Stage& stage, Transitions& transitions, RunLoop& loop)
    : stage_(stage), transitions_(transitions), loop_(loop) {
    stageGroup_ = std::make_shared<Group>();
    stageGroup_->name = "sceneStage";
    stage_.insert(stageGroup_);
    blocker_ = makeBlocker(stage_);
    modalBlocker_ = makeBlocker(stage_);
    modalBlocker_->name = "modalBlocker";
}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(const std::string& name, SceneFactory factory) {
    factories_[name] = std::move(factory);
}

// The overlay is looked up first because it is not in scenes_. When it has the same name as the
// current scene, it is the one returned.
Scene* SceneManager::getScene(const std::string& name) const {
    if (overlay_ && overlay_->name() == name) return overlay_.get();
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : it->second.get();
}

// Reads the map directly instead of calling getScene(), so an overlay of the same name is not
// taken for the current scene.
Scene* SceneManager::currentScene() const {
    auto it = scenes_.find(current_);
    return it == scenes_.end() ? nullptr : it->second.get();
}

// Finds or makes the scene object without building its view. Null means that no factory has this
// name or that the factory returned nothing; in both cases scenes_ is left unchanged.
Scene* SceneManager::ensureScene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it != scenes_.end()) return it->second.get();
    auto f = factories_.find(name);
    if (f == factories_.end()) return nullptr;
    auto s = f->second();
    if (!s) return nullptr;
    s->name_ = name;
    s->manager_ = this;
    Scene* raw = s.get();
    scenes_[name] = std::move(s);
    return raw;
}

// The view starts invisible and the caller shows it. It is in the stage group, and the scene's
// life is renewed, before create() runs, so a watch taken there belongs to the new view.
void SceneManager::buildView(Scene& s, const Params& params, bool insertAtTop) {
    s.view_ = std::make_shared<Group>();
    s.view_->name = s.name();
    s.view_->isVisible = false;
    if (insertAtTop) {
        stageGroup_->insert(s.view_);
    } else {
        stageGroup_->insert(0, s.view_);
    }
    s.life_.renew();
    s.create(*s.view_, params);
}

// destroy() runs while the scene still has its view. The view is then moved to a local and the
// life ended before the removal, so by then view() is null and callbacks watching the life are
// off. Without a view nothing happens, so destroy() is not called twice for one view.
void SceneManager::destroyView(Scene& s) {
    if (!s.view_) return;
    s.destroy();
    auto view = std::move(s.view_);
    s.view_.reset();
    s.life_.end();
    view->removeSelf();
}

void SceneManager::discard(std::unique_ptr<Scene> s) {
    if (!s) return;
    // The scene may be on the call stack (a scene removing itself from a callback): free it later.
    graveyard_.push_back(std::move(s));
    // The watch ties the task to the manager's own life. Scenes discarded before it runs are all
    // freed by the first such task.
    loop_.post([this] { graveyard_.clear(); }, 0, life_.watch());
}

void SceneManager::submit(Request r) {
    requests_.push_back(r.kind == Request::HideOverlay ? std::string("(hideOverlay)") : r.name);
    queue_.push_back(std::move(r));
    pump();
}

// The request is moved out of the queue and busy_ is set before it runs, so a hook that submits
// another request only queues it. A request that completes at once calls pump() again from inside;
// the loop here then goes on only if that left something to start.
void SceneManager::pump() {
    while (!busy_ && !queue_.empty()) {
        Request r = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        switch (r.kind) {
            case Request::Goto:
                doGoto(r.name, r.gotoOptions);
                break;
            case Request::ShowOverlay:
                doShowOverlay(r.name, r.overlayOptions);
                break;
            case Request::HideOverlay:
                doHideOverlay(r.overlayOptions.effect, r.overlayOptions.time, false);
                break;
        }
    }
}

void SceneManager::gotoScene(const std::string& name, GotoOptions options) {
    submit(Request{Request::Goto, name, std::move(options), {}});
}

void SceneManager::showOverlay(const std::string& name, OverlayOptions options) {
    submit(Request{Request::ShowOverlay, name, {}, std::move(options)});
}

void SceneManager::hideOverlay(Effect effect, double time) {
    OverlayOptions o;
    o.effect = effect;
    o.time = time;
    submit(Request{Request::HideOverlay, "", {}, std::move(o)});
}

void SceneManager::setBlocking(bool on) {
    if (on) {
        stageGroup_->insert(blocker_);
    } else if (blocker_->parent()) {
        stageGroup_->detachChild(blocker_.get());
    }
}

// Runs the Will hooks, the effect, then the Did hooks. Each way out must end in finishRequest(),
// or busy_ stays true and no queued request starts again.
void SceneManager::doGoto(const std::string& name, const GotoOptions& options) {
    auto finishRequest = [this] {
        busy_ = false;
        pump();
    };
    Scene* prevScene = currentScene();
    // Going to the scene already shown does nothing, and leaves an open overlay open. If its view
    // has been destroyed, the code goes on and builds it again.
    if (name == current_ && prevScene && prevScene->view()) {
        finishRequest();
        return;
    }
    // Checked before the overlay is closed, so an unknown name leaves the screen as it was.
    if (!factories_.count(name) && !scenes_.count(name)) {
        if (onUnknownScene) onUnknownScene(name);
        finishRequest();
        return;
    }
    // Taken before the overlay is closed, since its name is gone afterwards.
    const std::string closedOverlay = overlayName();
    if (overlay_) doHideOverlay(Effect::None, 0, true);
    Scene* next = ensureScene(name);
    if (!next) {
        if (onUnknownScene) onUnknownScene(name);
        finishRequest();
        return;
    }
    const std::string prevName = current_;
    previous_ = prevName;
    previousOverlay_ = closedOverlay;
    // Set before create() and the hooks run, so they see the new scene as the current one and
    // removeScene() refuses to remove it.
    current_ = name;
    if (!next->view()) {
        buildView(*next, options.params, true);
    } else {
        next->view()->toFront();
    }
    // The view may have been removed by its own create; look it up again from here on.
    if (Scene* n = getScene(name); n && n->view()) n->view()->isVisible = true;
    // The test against next matters when the current scene is rebuilt: it must not be told to hide
    // itself.
    if (Scene* p = prevName.empty() ? nullptr : getScene(prevName); p && p != next) p->hide(ScenePhase::Will);
    if (Scene* n = getScene(name)) n->show(ScenePhase::Will, options.params);

    // Captures names, not pointers, because a scene can be removed while the transition runs. The
    // parameters are copied for the same reason: the request is gone by then.
    auto complete = [this, name, prevName, params = options.params, finishRequest] {
        Scene* p = prevName.empty() || prevName == name ? nullptr : getScene(prevName);
        if (p && p->view()) {
            // Undoes what the effect did to the old view: SlideLeft on a width of 320 leaves it at
            // x = -320, and a fade leaves its alpha at 0. A later return without an effect would
            // otherwise show nothing.
            p->view()->isVisible = false;
            p->view()->x = 0;
            p->view()->y = 0;
            p->view()->alpha = 1;
        }
        if (p) p->hide(ScenePhase::Did);
        if (Scene* n = getScene(name)) n->show(ScenePhase::Did, params);
        finishRequest();
    };
    Scene* p = prevName.empty() ? nullptr : getScene(prevName);
    Scene* n = getScene(name);
    if (options.effect == Effect::None || options.time <= 0 || !n || !n->view()) {
        complete();
    } else {
        runEffect(options.effect, options.time, n->view(), p && p->view() ? p->view() : nullptr, false,
                  complete);
    }
}

void SceneManager::doShowOverlay(const std::string& name, const OverlayOptions& options) {
    auto finishRequest = [this] {
        busy_ = false;
        pump();
    };
    if (overlay_) doHideOverlay(Effect::None, 0, true);
    std::unique_ptr<Scene> s;
    // A scene loaded earlier is taken out of the map together with its view, if built. The current
    // scene must stay there, so showing its name as an overlay makes a second object from the
    // factory.
    if (auto it = scenes_.find(name); it != scenes_.end() && name != current_) {
        s = std::move(it->second);
        scenes_.erase(it);
    } else if (auto f = factories_.find(name); f != factories_.end()) {
        s = f->second();
        if (s) {
            s->name_ = name;
            s->manager_ = this;
        }
    }
    if (!s) {
        if (onUnknownScene) onUnknownScene(name);
        finishRequest();
        return;
    }
    s->parent_ = currentScene();
    overlay_ = std::move(s);
    // Inserted before the overlay's view goes to the top, so it lies beneath the overlay and above
    // the other scenes.
    if (options.isModal) stageGroup_->insert(modalBlocker_);
    if (!overlay_->view()) {
        buildView(*overlay_, options.params, true);
    } else {
        overlay_->view()->toFront();
    }
    if (!overlay_) {  // the overlay hid itself while it was created
        finishRequest();
        return;
    }
    overlay_->view()->isVisible = true;
    Scene* o = overlay_.get();
    o->show(ScenePhase::Will, options.params);
    // The pointer is compared with overlay_ before it is used, so an overlay that was closed
    // meanwhile is not touched.
    auto complete = [this, o, params = options.params, finishRequest] {
        if (overlay_.get() == o) o->show(ScenePhase::Did, params);
        finishRequest();
    };
    if (options.effect == Effect::None || options.time <= 0 || !overlay_ || !overlay_->view()) {
        complete();
    } else {
        runEffect(options.effect, options.time, overlay_->view(), nullptr, true, complete);
    }
}

// With `immediate`, the call is a step of another request, such as doGoto() closing the overlay
// first. That request still owns busy_, so finishing here must neither clear it nor start the next
// one.
void SceneManager::doHideOverlay(Effect effect, double time, bool immediate) {
    auto finishRequest = [this, immediate] {
        if (immediate) return;
        busy_ = false;
        pump();
    };
    if (!overlay_) {
        finishRequest();
        return;
    }
    Scene* o = overlay_.get();
    o->hide(ScenePhase::Will);
    auto complete = [this, o, finishRequest] {
        if (overlay_.get() == o) {
            o->hide(ScenePhase::Did);
            destroyView(*o);
            if (modalBlocker_->parent()) stageGroup_->detachChild(modalBlocker_.get());
            // The overlay does not return to scenes_, so showing it again makes a new object. It
            // is only parked here, as its own hook may be what asked for the hiding.
            discard(std::move(overlay_));
        }
        finishRequest();
    };
    if (immediate || effect == Effect::None || time <= 0 || !o->view()) {
        complete();
    } else {
        runEffect(effect, time, nullptr, o->view(), true, complete);
    }
}

// The current scene and the overlay are left alone. With `recycle` the scene object stays in
// scenes_ without a view, and a later goto builds the view again on the same object.
void SceneManager::removeScene(const std::string& name, bool recycle) {
    if (name == current_ && !current_.empty()) return;
    if (overlay_ && overlay_->name() == name) return;
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return;
    destroyView(*it->second);
    if (!recycle) {
        auto s = std::move(it->second);
        scenes_.erase(name);
        discard(std::move(s));
    }
}

void SceneManager::removeHidden(bool recycle) {
    // The names are collected first, because removeScene() may erase from the map being walked.
    std::vector<std::string> names;
    for (auto& [n, s] : scenes_)
        if (n != current_) names.push_back(n);
    for (auto& n : names) removeScene(n, recycle);
}

void SceneManager::loadScene(const std::string& name, bool buildViewToo, const Params& params) {
    Scene* s = ensureScene(name);
    if (!s) {
        if (onUnknownScene) onUnknownScene(name);
        return;
    }
    // Built at the bottom of the stage group and left invisible; a later goto brings it to the
    // front and shows it.
    if (buildViewToo && !s->view()) buildView(*s, params, false);
}

// Touches are blocked until the last transition started here ends, and then `done` runs once.
// `single` marks an overlay, which moves alone with no scene taking its place.
void SceneManager::runEffect(Effect effect, double time, Group* incoming, Group* outgoing, bool single,
                             std::function<void()> done) {
    const double w = stage_.area().width, h = stage_.area().height;
    setBlocking(true);
    // Counts the running transitions, and is shared because they end after this method has
    // returned. A cross-fade of two views makes it 2: the first end lowers it to 1 and returns,
    // the second reaches 0 and finishes.
    auto pending = std::make_shared<int>(0);
    auto finish = [this, pending, done = std::move(done)] {
        if (--*pending > 0) return;
        setBlocking(false);
        done();
    };
    auto move = [&](Group* g, TransitionParams p) {
        if (!g) return;
        ++*pending;
        p.onComplete = finish;
        transitions_.to(g->shared_from_this(), std::move(p));
    };
    // The From effects pass false for `moveOutgoing`, so on a goto the old scene stays still while
    // the new one slides over it. An overlay being hidden must still leave, hence `single`: with a
    // width of 320, FromRight brings it in from x = 320 and takes it out to 320 again.
    auto slide = [&](double inX, double inY, double outX, double outY, bool moveOutgoing) {
        if (incoming) {
            incoming->x = inX;
            incoming->y = inY;
            TransitionParams p;
            p.time = time;
            p.x = 0;
            p.y = 0;
            p.easing = Easing::OutQuad;
            move(incoming, p);
        }
        if (outgoing && (moveOutgoing || single)) {
            TransitionParams p;
            p.time = time;
            p.x = outX;
            p.y = outY;
            p.easing = Easing::OutQuad;
            move(outgoing, p);
        }
    };
    switch (effect) {
        case Effect::SlideLeft:
            slide(w, 0, -w, 0, true);
            break;
        case Effect::SlideRight:
            slide(-w, 0, w, 0, true);
            break;
        case Effect::SlideUp:
            slide(0, h, 0, -h, true);
            break;
        case Effect::SlideDown:
            slide(0, -h, 0, h, true);
            break;
        case Effect::FromRight:
            slide(w, 0, w, 0, false);
            break;
        case Effect::FromLeft:
            slide(-w, 0, -w, 0, false);
            break;
        case Effect::FromTop:
            slide(0, -h, 0, -h, false);
            break;
        case Effect::FromBottom:
            slide(0, h, 0, h, false);
            break;
        case Effect::Fade:
        case Effect::CrossFade: {
            // Fade: the old view fades out, then the new one fades in; cross-fade does both at once.
            const bool sequential = effect == Effect::Fade && incoming && outgoing;
            // With both views and a time of 400, each half takes 200 and the new view waits 200
            // before it starts. With one view alone, the fade takes the whole time.
            const double part = sequential ? time / 2 : time;
            if (outgoing) {
                TransitionParams p;
                p.time = part;
                p.alpha = 0;
                move(outgoing, p);
            }
            if (incoming) {
                incoming->alpha = 0;
                TransitionParams p;
                p.time = part;
                p.delay = sequential ? part : 0;
                p.alpha = 1;
                move(incoming, p);
            }
            break;
        }
        case Effect::None:
            break;
    }
    // No transition was started, so no completion will come. Finishing here lifts the blocker and
    // lets the request end.
    if (*pending == 0) {
        ++*pending;
        finish();
    }
}

}  // namespace platform
