#pragma once

// The platform settings, read by the host before the app starts: no module of the app reads them.

namespace app::config {

inline constexpr double kContentWidth = 320;   // on screens taller than 3:2
inline constexpr double kContentHeight = 480;  // on wider ones
inline constexpr bool kLetterbox = true;
inline constexpr int kFps = 60;
// Image files with "@2x" are used from a scale of 1.5, with "@4x" from 3.
inline constexpr double kImageSuffix2x = 1.5;
inline constexpr double kImageSuffix4x = 3;
inline constexpr const char* kAppVersion = "1.5.0026";
inline constexpr const char* kIosNotificationTypes[] = {"badge", "sound", "alert"};
inline constexpr const char* kAndroidProjectNumber = "";

}  // namespace app::config
