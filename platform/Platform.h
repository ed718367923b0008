#pragma once

#include "platform/core/Keys.h"
#include "platform/core/RunLoop.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/display/Transitions.h"
#include "platform/files/Files.h"
#include "platform/native/NativeViews.h"
#include "platform/net/Http.h"
#include "platform/net/Reachability.h"
#include "platform/scene/SceneManager.h"

namespace platform {

// What a host gives the app: the run loop and every platform service, all on one thread.
struct Platform {
    RunLoop& loop;
    Keys& keys;
    Stage& stage;
    Transitions& transitions;
    SceneManager& scenes;
    Http& http;
    Files& files;
    NativeViews& native;
    Device& device;
    Reachability& reachability;
};

}  // namespace platform
