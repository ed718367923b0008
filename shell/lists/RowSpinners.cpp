/*
 * Puts a turning spinner in a list row and takes it away again. RowSpinners reaches its spinners
 * through weak references, while the free functions find a row's spinner by name among its
 * children and need no RowSpinners.
 */
#include "shell/lists/RowSpinners.h"

namespace shell {

namespace {
constexpr const char* kSpinnerName = "rowSpinner";
}

void RowSpinners::stop() {
    allowed_ = false;
    // A spinner whose row is gone no longer locks and is skipped.
    for (auto& weak : spinners_) {
        if (auto spinner = weak.lock()) {
            spinner->stop();
            spinner->removeSelf();
        }
    }
    spinners_.clear();
}

std::shared_ptr<platform::Spinner> RowSpinners::add(platform::Row& row, double fromRight, double y) {
    // Before allow() and after stop() the caller gets null, so the result must be checked before
    // use.
    if (!allowed_) return nullptr;
    platform::SpinnerOptions o;
    o.x = ctx_.globals.W - fromRight;
    o.y = y;
    o.path = ctx_.sys.files.path(platform::Dir::Resource, "images/spinner.png");
    auto spinner = platform::newSpinner(ctx_.sys, o);
    // hideRowSpinner and stopRowSpinner look for this name; a spinner without it would keep
    // turning under the thumbnail.
    spinner->name = kSpinnerName;
    row.insert(spinner);
    spinner->start();
    // Rows scrolled away leave dead entries: drop them as new ones come.
    std::erase_if(spinners_, [](const auto& w) { return w.expired(); });
    spinners_.push_back(spinner);
    return spinner;
}

void hideRowSpinner(platform::Row& row) {
    for (const auto& child : row.children()) {
        if (!child || child->name != kSpinnerName) continue;
        child->isVisible = false;
        if (auto* spinner = dynamic_cast<platform::Spinner*>(child.get())) spinner->stop();
    }
}

void stopRowSpinner(platform::Row& row) {
    for (const auto& child : row.children()) {
        if (!child || child->name != kSpinnerName) continue;
        if (auto* spinner = dynamic_cast<platform::Spinner*>(child.get())) spinner->stop();
        child->isVisible = false;
    }
}

}  // namespace shell
