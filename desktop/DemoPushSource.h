#pragma once

// The desktop's push stand-in when it runs on the demo server: every poll of the host hands on, as
// remote messages, the messages the server's queue gave out since the last one.

#include <string>
#include <utility>
#include <vector>

#include "demo/PushFeed.h"
#include "platform/device/Device.h"

class DemoPushSource : public platform::PushSource {
  public:
    explicit DemoPushSource(std::string www) : feed_(std::move(www)) {}

    std::vector<platform::PushMessage> poll() override {
        std::vector<platform::PushMessage> out;
        for (auto& fed : feed_.take()) {
            platform::PushMessage m;
            m.type = platform::PushMessage::Type::Remote;
            m.alert = std::move(fed.alert);
            m.sound = std::move(fed.sound);
            m.custom = std::move(fed.custom);
            out.push_back(std::move(m));
        }
        return out;
    }

  private:
    demo::PushFeed feed_;
};
