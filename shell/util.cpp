/*
 * Holds text helpers and touch links for screens built by hand. `wrap` and `explode` cut text into
 * lines, which `wrappedText` turns into stacked display objects; `collect` reads tagged text into
 * a tree and leaves the attributes to `parseargs`. A `LinkButton` from `newLink` passes vertical
 * drags to the `LinkList` it sits in, and the list then glides and settles frame by frame. The
 * link stays the target of the touch throughout, so it must stop, drag and release the list
 * itself.
 */
#include "shell/util.h"

#include <algorithm>
#include <cmath>

#include "app/Print.h"
#include "platform/display/Text.h"

namespace shell::util {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// True for an empty text too, which is how `collect` drops the nothing between two adjacent tags.
bool allBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), isBlank);
}

// Letters, digits and the marks that XML names allow.
bool isNameChar(char c) {
    // `isalnum` is undefined for negative values, which a plain char holds for bytes above 127
    // where char is signed.
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == ':' || c == '_' || c == '-' || c == '.';
}

// How far a glide keeps its speed per frame, and how much of the way back a list past a bound
// covers per frame.
constexpr double kGlideFriction = 0.95;
constexpr double kSettle = 0.25;
// Milliseconds a finger must rest before the pressed picture shows, and the vertical travel from
// which a release no longer counts as a press.
constexpr double kPressDelay = 100;
constexpr double kReleaseSlop = 10;

}  // namespace

// Breaks only before a word, so a word longer than `limit` stays whole on its line. Lengths are
// counted in bytes, indent included. With limit 5 and no indent, "aa bb cc" becomes "aa bb" and
// "cc": "bb" ends at 5 and fits, "cc" would end at 8.
std::string wrap(std::string_view text, int limit, std::string_view indent,
                 std::optional<std::string_view> firstIndent) {
    const std::string_view first = firstIndent.value_or(indent);
    std::string out(first);
    // 1-based position in the text at which the current line (with its indent) starts.
    long here = 1 - static_cast<long>(first.size());
    size_t i = 0;
    while (i < text.size()) {
        if (!isBlank(text[i])) {
            out += text[i++];
            continue;
        }
        // The run of blanks is remembered and not yet written: it is copied unchanged if the next
        // word fits, and replaced by the line break if it does not.
        size_t blanks = i;
        while (i < text.size() && isBlank(text[i])) ++i;
        const size_t wordStart = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        if (i == wordStart) {  // blanks at the end: no word follows them
            out.append(text.substr(blanks));
            break;
        }
        const long st = static_cast<long>(wordStart) + 1, fi = static_cast<long>(i) + 1;
        if (fi - here > limit) {
            // Moves the line's start back by the indent, so that the indent uses up part of the
            // limit.
            here = st - static_cast<long>(indent.size());
            out += '\n';
            out.append(indent);
        } else {
            out.append(text.substr(blanks, wordStart - blanks));
        }
        out.append(text.substr(wordStart, i - wordStart));
    }
    return out;
}

// Empty pieces are kept: "a,,b" split at "," gives "a", "" and "b", and an empty text gives one
// empty piece. Only an empty separator gives no result.
std::optional<std::vector<std::string>> explode(std::string_view separator, std::string_view text) {
    if (separator.empty()) return std::nullopt;
    std::vector<std::string> pieces;
    size_t pos = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, pos)) {
        pieces.emplace_back(text.substr(pos, at - pos));
        pos = at + separator.size();
    }
    pieces.emplace_back(text.substr(pos));
    return pieces;
}

// Existing line breaks are honoured first and each paragraph is then wrapped alone, so
// `firstIndent` applies to the first line of every paragraph.
std::shared_ptr<platform::Group> wrappedText(std::string_view text, const WrappedTextOptions& o) {
    auto group = std::make_shared<platform::Group>();
    int line = 0;
    std::optional<std::string_view> first;
    if (o.firstIndent) first = *o.firstIndent;
    const std::vector<std::string> paragraphs = *explode("\n", text);
    for (const std::string& paragraph : paragraphs) {
        const std::vector<std::string> lines = *explode("\n", wrap(paragraph, o.limit, o.indent, first));
        for (const std::string& piece : lines) {
            auto t = std::make_shared<platform::Text>(
                platform::TextOptions{.text = piece, .font = o.font, .fontSize = o.size});
            t->anchorX = 0;
            t->anchorY = 0;
            t->x = 0;
            // `line` runs on across paragraphs, and an empty paragraph takes a line too. At size
            // 10 the lines stand at 0, 13 and 26.
            t->y = line++ * 1.3 * o.size;
            t->setFillColor(o.colour);
            group->insert(t);
        }
    }
    return group;
}

// Scans for a name directly followed by = and a quoted value, and steps over anything else: a="1"
// b='2' c gives a and b. A repeated name keeps its last value, and a quote that is never closed
// ends the scan with the pairs found so far.
std::map<std::string, std::string> parseargs(std::string_view text) {
    std::map<std::string, std::string> args;
    size_t i = 0;
    while (i < text.size()) {
        if (!isNameChar(text[i])) {
            ++i;
            continue;
        }
        const size_t nameStart = i;
        while (i < text.size() && isNameChar(text[i])) ++i;
        const std::string_view name = text.substr(nameStart, i - nameStart);
        if (i + 1 >= text.size() || text[i] != '=' || (text[i + 1] != '"' && text[i + 1] != '\'')) continue;
        const char quote = text[i + 1];
        const size_t valueStart = i + 2;
        const size_t close = text.find(quote, valueStart);
        if (close == std::string_view::npos) break;
        args[std::string(name)] = std::string(text.substr(valueStart, close - valueStart));
        i = close + 1;
    }
    return args;
}

// Builds the tree with a stack: an opening tag pushes an element, and its closing tag pops it into
// the children of the one below. For <b>hi<i/></b> the result is one element b holding the text
// "hi" and the empty element i. Tags that do not pair up throw `CollectError`.
std::vector<Markup> collect(std::string_view text) {
    // The size is the number of open elements plus one, so a kMaxMarkupDepth of 3 would allow
    // three open elements and throw on the fourth.
    std::vector<Markup> stack(1);  // the outermost level, then each open element
    auto addText = [&](std::string_view piece) {
        if (allBlank(piece)) return;
        Markup t;
        t.text = std::string(piece);
        stack.back().children.push_back(std::move(t));
    };
    size_t i = 0;
    while (true) {
        // The next tag: "<", an optional "/", a name, anything up to the first ">".
        size_t open = text.find('<', i);
        size_t nameStart = 0, nameEnd = 0, close = std::string_view::npos;
        bool closing = false;
        while (open != std::string_view::npos) {
            closing = open + 1 < text.size() && text[open + 1] == '/';
            nameStart = open + 1 + (closing ? 1 : 0);
            nameEnd = nameStart;
            while (nameEnd < text.size() && isNameChar(text[nameEnd])) ++nameEnd;
            if (nameEnd > nameStart) {
                close = text.find('>', nameEnd);
                break;
            }
            // A "<" with no name after it is plain text: in "1 < 2 <b>" the search goes on to the
            // second one, and "1 < 2 " is added as text.
            open = text.find('<', open + 1);
        }
        if (open == std::string_view::npos || close == std::string_view::npos) break;
        addText(text.substr(i, open - i));
        const std::string label(text.substr(nameStart, nameEnd - nameStart));
        std::string_view attrs = text.substr(nameEnd, close - nameEnd);
        const bool selfClosing = !attrs.empty() && attrs.back() == '/';
        if (selfClosing) attrs.remove_suffix(1);
        if (selfClosing) {
            Markup e;
            e.label = label;
            e.xarg = parseargs(attrs);
            e.empty = true;
            stack.back().children.push_back(std::move(e));
        } else if (!closing) {
            // The stack holds the outermost level below the open elements.
            if (static_cast<int>(stack.size()) > kMaxMarkupDepth) throw CollectError("nested too deeply");
            Markup e;
            e.label = label;
            e.xarg = parseargs(attrs);
            stack.push_back(std::move(e));
        } else {
            if (stack.size() < 2) throw CollectError("nothing to close with " + label);
            if (stack.back().label != label)
                throw CollectError("trying to close " + stack.back().label + " with " + label);
            // The element must be moved out before `pop_back` destroys it. It joins its parent
            // only here, when its own children are complete.
            Markup done = std::move(stack.back());
            stack.pop_back();
            stack.back().children.push_back(std::move(done));
        }
        i = close + 1;
    }
    addText(text.substr(std::min(i, text.size())));
    if (stack.size() > 1) throw CollectError("unclosed " + stack.back().label);
    return std::move(stack.front().children);
}

// ---- Links of a hand-made list ------------------------------------------------------------------

double LinkList::lowerBound() const {
    // The smallest y the list may rest at. With a view of 480, top 50 and bottom 30, a height of
    // 1000 gives -550; a height of 200 would give 250, so `min` holds a short list at 50.
    const double viewH = ctx_.sys.stage.viewableHeight();
    return std::min(top, viewH - bottom - height());
}

// Past a bound the list follows at half the finger's pace, but the speed is still taken from the
// full distance. Two events in the same millisecond keep the previous speed, which avoids a
// division by zero.
void LinkList::dragBy(double dy, double ms) {
    y += isPastBounds() ? dy / 2 : dy;
    if (ms > 0) speed_ = dy / ms;
}

void LinkList::stopMotion() {
    if (motion_) ctx_.sys.loop.removeFrameListener(motion_);
    motion_ = 0;
    speed_ = 0;
}

// Keeps the speed left by `dragBy`. The clock is reset so that the first step does not count the
// time before the release.
void LinkList::startMomentum() {
    if (motion_) ctx_.sys.loop.removeFrameListener(motion_);
    lastFrame_ = ctx_.sys.loop.now();
    motion_ = ctx_.sys.loop.addFrameListener([this](double now) { step(now); }, watch());
}

// One frame of either motion. Within the bounds the list moves by speed times elapsed time and the
// speed shrinks by 5 percent per frame; past a bound the speed is dropped and a quarter of the
// distance is made up, so 40 becomes 30, then 22.5.
void LinkList::step(double now) {
    const double dt = std::max(0.0, now - lastFrame_);
    lastFrame_ = now;
    if (isPastBounds()) {
        speed_ = 0;
        const double bound = y > upperBound() ? upperBound() : lowerBound();
        y += (bound - y) * kSettle;
        // Quartering alone would only creep towards the bound; the jump from under 0.5 lets the
        // list arrive and the listener end.
        if (std::abs(bound - y) < 0.5) y = bound;
    } else {
        y += speed_ * dt;
        speed_ *= kGlideFriction;
        if (std::abs(speed_) < 0.005) speed_ = 0;
    }
    if (speed_ == 0 && !isPastBounds()) stopMotion();
}

void LinkButton::showOver(bool over) {
    if (!overImage) return;
    overImage->isVisible = over;
    if (defaultImage) defaultImage->isVisible = !over;
}

// Gives null without a default file, without `onRelease`, or when the default picture does not
// load. A pressed picture that fails to load is merely left out.
std::shared_ptr<LinkButton> newLink(app::AppContext& ctx, LinkOptions o) {
    if (o.defaultFile.empty() || !o.onRelease) return nullptr;
    auto resolve = [&](const std::string& f) {
        return f.front() == '/' ? f : ctx.sys.files.path(platform::Dir::Resource, f);
    };
    auto button = std::make_shared<LinkButton>();
    button->buttonID = o.buttonID;
    button->link = o.link;
    button->x = o.x;
    button->y = o.y;
    button->defaultImage = platform::Image::load(resolve(o.defaultFile));
    if (!button->defaultImage) return nullptr;
    button->insert(button->defaultImage);
    if (!o.overFile.empty()) {
        button->overImage = platform::Image::load(resolve(o.overFile));
        if (button->overImage) {
            button->overImage->isVisible = false;
            button->insert(button->overImage);
        }
    }

    struct Touch {
        double lastY = 0, lastTime = 0;
        platform::TimerHandle pressTimer;
        bool tracking = false;
    };
    auto state = std::make_shared<Touch>();
    // Raw for the same reason of ownership: the button holds the listener. `ctx` is captured by
    // reference and must outlive the button.
    LinkButton* raw = button.get();
    button->addTouchListener([&ctx, raw, state, o](const platform::TouchEvent& e) {
        // Looked up at each touch, since the button has no parent yet while it is being built.
        // Outside a `LinkList` the link works without scrolling.
        auto* list = dynamic_cast<LinkList*>(raw->parent());
        auto& loop = ctx.sys.loop;
        switch (e.phase) {
            case platform::TouchPhase::Began: {
                if (list) list->stopMotion();
                if (o.onPress) o.onPress(e);
                ctx.sys.stage.setFocus(raw, e.id);
                state->tracking = true;
                state->lastY = e.y;
                state->lastTime = loop.now();
                state->pressTimer = loop.after(
                    kPressDelay,
                    [raw, state] {
                        if (state->tracking) raw->showOver(true);
                    },
                    raw->watch());
                return true;
            }
            case platform::TouchPhase::Moved: {
                if (!state->tracking) return false;
                if (list) list->dragBy(e.y - state->lastY, loop.now() - state->lastTime);
                state->lastY = e.y;
                state->lastTime = loop.now();
                raw->showOver(false);
                return true;
            }
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Cancelled: {
                if (!state->tracking) return false;
                state->tracking = false;
                loop.cancel(state->pressTimer);
                if (list) list->startMomentum();
                raw->showOver(false);
                ctx.sys.stage.setFocus(nullptr, e.id);
                const auto b = raw->contentBounds();
                // A cancelled touch never fires, nor does one that ends outside the button or 10
                // or more away vertically, which was a scroll. The callback comes last, when the
                // timer is cancelled and the focus released.
                if (e.phase == platform::TouchPhase::Ended && b.contains(e.x, e.y) &&
                    std::abs(e.y - e.yStart) < kReleaseSlop)
                    o.onRelease(e);
                return true;
            }
        }
        return false;
    });
    return button;
}

// Climbs from the touched object to the nearest `LinkButton` and stops there: if that one has no
// link, the message is printed and buttons further up are not tried.
void aLink(app::AppContext& ctx, const platform::TouchEvent& event) {
    for (const platform::DisplayObject* o = event.target; o; o = o->parent()) {
        if (const auto* button = dynamic_cast<const LinkButton*>(o)) {
            if (button->link && !button->link->empty()) {
                ctx.sys.device.openURL(*button->link);
                return;
            }
            break;
        }
    }
    app::print(ctx, "no link found");
}

}  // namespace shell::util
