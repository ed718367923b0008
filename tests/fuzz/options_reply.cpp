// The options reply, handled by the start-up on a headless host. Each input is a reply of the
// options script: a reply without every required block leaves the launch undecided and the extra
// slots off; a complete one decides it, and every colour it gives (extra slots and home options)
// lands within 0 to 255, whatever number or text the reply carries.

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "app/AppContext.h"
#include "app/AppOptions.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void checkColour(const app::AppContext& ctx, const app::SlotInfo& info, const std::string& name) {
    for (int c : {info.colorr, info.colorg, info.colorb})
        fuzz::check(c >= 0 && c <= 255, "a colour component is within 0 to 255",
                    name + " " + std::to_string(c));
    auto entry = ctx.palette.find(name);
    fuzz::check(entry.has_value(), "the palette holds the colour", name);
    for (double c : {entry->r, entry->g, entry->b})
        fuzz::check(c >= 0 && c <= 255, "a palette component is within 0 to 255", name);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The hosts' folders go to memory, and the start-up's diagnostics are not printed. The update
    // alert is drawn: fonts need Qt's offscreen application, as in the test programs.
    if (std::filesystem::exists("/dev/shm")) setenv("TMPDIR", "/dev/shm", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TZ", "Europe/Paris", 1);
    tzset();
    // Never destroyed: at exit Qt tears down its own storage first.
    static auto* app = new QGuiApplication(*argc, *argv);
    (void)app;
    platform::setPrintEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::HeadlessHost host;
    app::AppContext ctx(host.platform());
    app::handleAppOptions(ctx, std::string(fuzz::text(data, size)));
    if (!ctx.session.canLaunchApp) {
        for (int n : {2, 3})
            fuzz::check(!ctx.slots.find(app::SlotKind::News, n)->active,
                        "an incomplete reply leaves the news slots off");
        fuzz::check(!ctx.slots.find(app::SlotKind::Deal, 2)->active,
                    "an incomplete reply leaves the deal slot off");
        return 0;
    }
    for (auto [kind, number] : {std::pair{app::SlotKind::News, 2}, std::pair{app::SlotKind::News, 3},
                                std::pair{app::SlotKind::Deal, 2}}) {
        const app::ContentSlot& slot = *ctx.slots.find(kind, number);
        if (slot.exist) checkColour(ctx, slot.infosbtn, slot.colorKey());
    }
    for (const auto& [key, info] : ctx.options.linkinfosbtn)
        checkColour(ctx, info, "linkcolor" + key.substr(4));
    return 0;
}
