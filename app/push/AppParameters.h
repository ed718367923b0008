#pragma once

// The parameters store `AppParameters.sqlite` (documents directory), table `parameters`: `id`
// INTEGER PRIMARY KEY, `ParameterID` (the setting's name), `etat` (its value), one row per setting.

#include <optional>
#include <string>

#include "platform/files/Files.h"

namespace app {

class AppParameters {
  public:
    static constexpr const char* kFile = "AppParameters.sqlite";
    // Notifications on ('1', the default) or off ('0').
    static constexpr const char* kPushActivation = "pushActivation";
    // '1' while the server has not yet confirmed that it forgot the device after notifications were
    // switched off; the launch sends the removal again until it is confirmed.
    static constexpr const char* kPushRemovalPending = "pushRemovalPending";

    explicit AppParameters(const platform::Files& files) : files_(files) {}

    // Creates the table when absent and the row ('pushActivation', '1') when there is none.
    void ensurePushDefault() const;
    // The `etat` of a setting; nullopt when it has no row or the store cannot be read.
    std::optional<std::string> etat(const std::string& parameterId) const;
    // Stores the value: updates the setting's row, or inserts it when there is none (the table is
    // created first when absent). False when the store could not be written.
    bool setEtat(const std::string& parameterId, const std::string& etat) const;

    // Whether notifications are on: `etat` '1', or no row at all.
    bool pushActivated() const;
    bool pushRemovalPending() const;

  private:
    const platform::Files& files_;
};

}  // namespace app
