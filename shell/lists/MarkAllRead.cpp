/*
 * Makes a button that asks for confirmation, runs a marking callback and then fades out. Both
 * public makers return null when nothing is unread and otherwise share one builder. They differ in
 * the callback: the slot's version wraps the marking so that the count it returns reaches the
 * slot's counter.
 */
#include "shell/lists/MarkAllRead.h"

#include "shell/kit/Header.h"

namespace shell {

namespace {

// The button and its alert; "Oui" runs `onYes`, then the button fades out.
std::shared_ptr<platform::Button> markAllButton(app::AppContext& ctx, std::string message,
                                                std::function<void()> onYes) {
    platform::ButtonOptions o;
    o.id = "btn_viewall";
    o.width = o.height = 25;
    o.defaultFile = o.overFile = "graphicsCommon/viewAllBtn.png";
    o.baseDir = ctx.sys.files.path(platform::Dir::Resource, "");
    o.x = ctx.globals.W - 25;
    o.y = statusBarHeight(ctx) + 25;
    // The release handler is stored in the options before the button exists, so it gets a shared
    // holder that is filled once the button is made. The holder is weak because a strong pointer
    // would let the button keep itself alive through its own handler.
    auto self = std::make_shared<std::weak_ptr<platform::Button>>();
    app::AppContext* context = &ctx;
    auto yes = std::make_shared<std::function<void()>>(std::move(onYes));
    o.onRelease = [context, self, yes, message = std::move(message)](const platform::ButtonEvent&) {
        const std::weak_ptr<platform::Button> weak = *self;
        context->sys.native.showAlert(
            "Attention", message, {"Non", "Oui"}, [context, weak, yes](const platform::AlertResult& result) {
                auto b = weak.lock();
                // Answers count from 1 in the order of the labels, so 2 is "Oui". A button removed
                // while the alert was up marks nothing.
                if (!b || b->isRemoved() || result.index != 2) return;
                (*yes)();
                std::weak_ptr<platform::Button> faded = b;
                context->sys.transitions.to(b, {.time = kMarkAllReadFade, .alpha = 0, .onComplete = [faded] {
                                                    if (auto f = faded.lock()) f->isVisible = false;
                                                }});
            });
    };
    auto button = platform::newButton(ctx.sys, o);
    *self = button;
    return button;
}

}  // namespace

std::shared_ptr<platform::Button> makeMarkAllReadButton(app::AppContext& ctx, MarkAllRead marking) {
    if (ctx.slots.unread(marking.kind, marking.suffix) <= 0) return nullptr;
    app::AppContext* context = &ctx;
    // `marking` is moved here, so the unread test above has to read its kind and suffix first.
    auto shared = std::make_shared<MarkAllRead>(std::move(marking));
    return markAllButton(ctx, shared->message, [context, shared] {
        // This tests for the presence of a count, not its value: 0 still goes through and clears
        // the counter, while nullopt leaves it alone.
        if (const std::optional<int> left = shared->markListed()) {
            if (app::ContentSlot* slot = context->slots.bySuffix(shared->kind, shared->suffix)) {
                slot->unread = *left;
                // The count is stored first, because this call is handed the slot itself.
                context->slots.countsChanged(*slot);
            }
        }
    });
}

std::shared_ptr<platform::Button> makeListMarkAllButton(app::AppContext& ctx, bool anyUnread,
                                                        std::string message,
                                                        std::function<void()> markListed) {
    if (!anyUnread) return nullptr;
    return markAllButton(ctx, std::move(message), std::move(markListed));
}

}  // namespace shell
