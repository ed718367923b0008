/*
 * Gives the scene hooks empty defaults, so a scene overrides only what it needs.
 */
#include "platform/scene/Scene.h"

namespace platform {

Scene::~Scene() = default;
void Scene::create(Group&, const Params&) {}
void Scene::show(ScenePhase, const Params&) {}
void Scene::hide(ScenePhase) {}
void Scene::destroy() {}

}  // namespace platform
