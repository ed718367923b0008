#pragma once

// How every screen that shows an XML feed gets it (the agenda, cinema and show lists, the congress,
// tourism and member passes): one procedure, displayFeed.
//
// 1. The activity indicator goes on, and the reachability probe connects to the edition's probe
//    host and port in the background (testConnection); the screen keeps running meanwhile.
// 2. Reachable: the feed's address is downloaded (a plain GET). Only a 2xx answer completes the
//    download. A completed download whose bytes the screen's reader reads as a feed replaces the
//    cached file (the caches directory, under the screen's file name) and is handed to the screen;
//    anything else (no answer, another status, bytes that are no feed) leaves the cached file as it
//    was and shows the failure alert.
// 3. Not reachable: the cached file, when there is one the reader can read, is handed to the screen
//    at once; otherwise the failure alert.
// The ready step turns the indicator off before the screen gets its feed. The failure alert,
// "Connexion impossible" with one "OK", leaves the indicator on until it is dismissed.
//
// Nothing is tried again and there is no time-out of the app's own besides the probe's. A screen
// that is gone by the time an answer comes gets nothing (no alert, no indicator change), but a
// completed download still replaces the cached file for its next opening.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/AppContext.h"
#include "app/feeds/FeedSettings.h"

namespace app {

inline constexpr const char* kFeedAlertTitle = "Connexion impossible";
inline constexpr const char* kFeedAlertMessage =
    "Données temporairement inaccessibles. Veuillez vérifier votre connection Internet";
inline constexpr const char* kFeedAlertButton = "OK";

// Opens a TCP connection to the edition's probe host and port and closes it at once; `done` gets
// whether it could be opened, later, on the run loop (never once `owner` is gone).
void testConnection(AppContext& ctx, std::function<void(bool reachable)> done, platform::Watch owner = {});

// Reads a feed file's bytes with the screen's reader and keeps what it read; false (and why, in
// `error`) when they are no feed. It may run after the screen is gone, to judge a download before
// it replaces the cached file, so it must not touch the screen.
using FeedBytesReader = std::function<bool(std::string_view bytes, std::string& error)>;

// The procedure for any reader: `ready` runs when `read` has read the feed.
void displayFeed(AppContext& ctx, const FeedSource& source, FeedBytesReader read, std::function<void()> ready,
                 platform::Watch screen);

// The procedure with one of the feed readers (RSS_Cine::read, or a pass reader bound to its
// defaults): `onFeed` gets the reader's result.
//     displayFeed(ctx, {options.feedName, options.feedURL}, RSS_Cine::read,
//                 [this](FeedResult feed) { fillList(std::move(feed)); }, alive());
template <class Reader, class OnFeed>
void displayFeed(AppContext& ctx, const FeedSource& source, Reader reader, OnFeed onFeed,
                 platform::Watch screen) {
    using Result = typename std::invoke_result_t<Reader, std::string_view, std::string*>::value_type;
    auto kept = std::make_shared<std::optional<Result>>();
    FeedBytesReader read = [kept, reader](std::string_view bytes, std::string& error) {
        *kept = reader(bytes, &error);
        return kept->has_value();
    };
    std::function<void()> ready = [kept, onFeed] { onFeed(std::move(**kept)); };
    displayFeed(ctx, source, std::move(read), std::move(ready), std::move(screen));
}

}  // namespace app
