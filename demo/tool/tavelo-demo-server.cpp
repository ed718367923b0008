// tavelo-demo-server: serves the Selbrine demo edition on loopback until it is stopped (Ctrl-C).
//
//   tavelo-demo-server [--host 127.0.0.1] [--www-port N] [--city-port N] [--bare-port N] [--loyalty-port N]
//                      [--fixtures DIR] [--multi-town] [--no-extra-slots] [--update-required] [--no-contest]
//                      [--slow SCRIPT=MS]... [--fail SCRIPT=500|broken]...
//                      [--push TYPE:CHANNEL:ID:TITLE:MESSAGE]...
//
// Ports default to free ones; the addresses are printed at start. A push message can also be queued
// while it runs, by a POST of its payload to the www host's /demo/push (a running app fetches it from
// /demo/push/next).

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "demo/DemoServer.h"
#include "demo/PushFeed.h"

namespace {

// Written by the signal handler and polled by main's wait loop; volatile sig_atomic_t is the type
// the language lets a handler write.
volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) {
    g_stop = 1;
}

// Exits with status 2 and does not return, so the parsing helpers need no error value: what
// follows a call to it can rely on good input.
[[noreturn]] void usage(const std::string& problem) {
    std::cerr << "tavelo-demo-server: " << problem << "\n"
              << "usage: tavelo-demo-server [--host H] [--www-port N] [--city-port N] [--bare-port N]\n"
                 "         [--loyalty-port N] [--fixtures DIR] [--multi-town] [--no-extra-slots]\n"
                 "         [--update-required] [--no-contest] [--slow SCRIPT=MS] [--fail SCRIPT=500|broken]\n"
                 "         [--push bp|act:CHANNEL:ID:TITLE:MESSAGE]\n";
    std::exit(2);
}

int port(const std::string& text) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "80x" leaves end at the x and is
    // refused. Numbers too large for a long are clamped to its limit and fail the range test.
    if (!end || *end != '\0' || v < 0 || v > 65535) usage("not a port: " + text);
    return static_cast<int>(v);
}

std::pair<std::string, std::string> keyValue(const std::string& text) {
    // The first '=' splits the text, so the value may hold more of them. "=500" is refused for its
    // empty name, while "a=" passes with an empty value.
    size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) usage("expected SCRIPT=VALUE: " + text);
    return {text.substr(0, eq), text.substr(eq + 1)};
}

}  // namespace

int main(int argc, char** argv) {
    demo::DemoOptions options;
    std::vector<std::pair<std::string, int>> slow;
    std::vector<std::pair<std::string, demo::Failure>> failing;
    std::vector<demo::PushMessage> pushes;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the option and moves i on to it, so that the loop's own ++i
        // then steps past both.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage("missing value after " + a);
            return argv[++i];
        };
        if (a == "--host")
            options.bindHost = value();
        else if (a == "--www-port")
            options.wwwPort = port(value());
        else if (a == "--city-port")
            options.cityPort = port(value());
        else if (a == "--bare-port")
            options.barePort = port(value());
        else if (a == "--loyalty-port")
            options.loyaltyPort = port(value());
        else if (a == "--fixtures")
            options.fixturesDir = value();
        else if (a == "--multi-town")
            options.multiTown = true;
        else if (a == "--no-extra-slots")
            options.extraSlots = false;
        else if (a == "--update-required")
            options.updateRequired = true;
        else if (a == "--no-contest")
            options.contestRunning = false;
        else if (a == "--slow") {
            auto [script, ms] = keyValue(value());
            // The port parser also reads the delay, which limits it to whole numbers from 0 to
            // 65535 milliseconds.
            slow.emplace_back(script, port(ms));
        } else if (a == "--fail") {
            auto [script, kind] = keyValue(value());
            // With other words refused here, the choice below only has to tell two kinds apart.
            if (kind != "500" && kind != "broken") usage("--fail takes 500 or broken");
            failing.emplace_back(script,
                                 kind == "500" ? demo::Failure::ServerError : demo::Failure::BrokenBody);
        } else if (a == "--push") {
            auto m = demo::parsePushArgument(value());
            if (!m) usage("expected TYPE:CHANNEL:ID:TITLE:MESSAGE after --push");
            pushes.push_back(std::move(*m));
        } else {
            usage("unknown option " + a);
        }
    }

    // The server is made once every option has been read, so a bad option ends the program before
    // anything starts. Replies and pushes wait in the lists above until then.
    demo::DemoServer server(options);
    demo::DemoAddresses addresses;
    try {
        addresses = server.start();
    } catch (const std::exception& e) {
        // A failed start gives status 1, apart from the 2 of a wrong command line.
        std::cerr << e.what() << "\n";
        return 1;
    }
    for (const auto& [script, ms] : slow) server.setSlowReply(script, ms);
    for (const auto& [script, failure] : failing) server.setFailure(script, failure);
    for (auto& m : pushes) server.queuePush(std::move(m));

    std::cout << "www      " << addresses.www << "\n"
              << "city     " << addresses.city << "\n"
              << "bare     " << addresses.bare << "\n"
              << "loyalty  " << addresses.loyalty << "\n"
              << "push     curl -d 'typebp=bp&actnumber=1&id=5001&titre=...&message=...' " << addresses.www
              << "demo/push" << std::endl;

    // Until here Ctrl-C has its default effect and ends the process at once; from now on it only
    // sets the flag.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The handler leaves the shutdown to this line, since little may be done inside a signal
    // handler. The loop above notices the flag within about 100 ms.
    server.stop();
    return 0;
}
