#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"

namespace platform {

enum class KeyPhase { Down, Up };

struct KeyEvent {
    std::string keyName;  // "back", or a letter such as "b"
    KeyPhase phase = KeyPhase::Down;
};

// Key events: every listener is asked in turn until one reports the event as handled.
class Keys {
  public:
    using Listener = std::function<bool(const KeyEvent&)>;
    ListenerId add(Listener fn);
    void remove(ListenerId id);
    // Returns whether a listener handled the event (an unhandled back key is the system's).
    bool dispatch(const KeyEvent& event);

  private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace platform
