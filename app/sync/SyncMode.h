#pragma once

namespace app {

// Why a content download runs: the launch, a change of town, or one item announced by a push
// message. The modes differ in the request body, the counter reset, the purge and the extra-slot
// announcement.
enum class SyncMode { Startup, TownChange, PushedItem };

}  // namespace app
