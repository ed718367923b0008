#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace platform {

struct SystemInfo {
    std::string platform = "Android";  // "Android" or "iOS"
    int androidApiLevel = 0;           // 0 on iOS
    std::string model;
    bool isSimulator = false;
    int pixelWidth = 1080, pixelHeight = 1920;
    std::string appVersion;      // the installed app's version text
    double statusBarHeight = 0;  // in content units
};

struct LocationEvent {
    double latitude = 0, longitude = 0;
    int errorCode = 0;  // 0: a fix
    std::string errorMessage;
    bool isError() const { return errorCode != 0; }
};

struct PushMessage {
    enum class Type { Remote, Local, Registration };
    Type type = Type::Remote;
    std::string alert;  // the text the system shows
    std::string sound;
    Json custom = Json::object();  // the app's own data
    std::string token;             // Registration: the device token
};

// Items of the system share sheet, in the order the sheet lists them.
struct ShareItems {
    std::string imagePath;  // absolute path of an image file, or ""
    std::string url;
    std::string text;
};

struct SocialPost {
    std::string service;  // "twitter", ...
    std::string message;
    std::vector<std::string> imagePaths;
    std::vector<std::string> urls;
};

struct MailMessage {
    std::vector<std::string> to;
    std::string subject;
    std::string body;
    std::vector<std::string> attachments;  // absolute paths
};

struct SmsMessage {
    std::vector<std::string> to;
    std::string body;
};

// A report of the social-network plug-in: type "session" (phase "login", "loginFailed",
// "loginCancelled", "logout"), "dialog" or "request"; a token after a login.
struct SocialEvent {
    std::string type;
    std::string phase;
    bool isError = false;
    std::string response;
    std::string token;
};

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> params;
};

enum class StatusBarMode { Default, Translucent, Dark, Hidden };
enum class SystemBarMode { Default, LowProfile, Immersive, ImmersiveSticky };

}  // namespace platform
