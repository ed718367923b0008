#pragma once

// `util`: text and link helpers: word wrapping, splitting, a reader of small markup texts into a
// tree, and image links for a hand-made scrolling list.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppContext.h"
#include "platform/display/Image.h"
#include "platform/display/Touch.h"

namespace shell::util {

// Word-wraps the text: a run of blanks before a word that would end more than `limit` characters
// past the start of its line becomes a line break followed by `indent`. The result begins with
// `firstIndent` (`indent` when not given).
std::string wrap(std::string_view text, int limit = 72, std::string_view indent = "",
                 std::optional<std::string_view> firstIndent = std::nullopt);

// The pieces of the text between every occurrence of the separator, in order, empty pieces
// included (a separator at the end gives an empty last piece); nothing for an empty separator.
std::optional<std::vector<std::string>> explode(std::string_view separator, std::string_view text);

struct WrappedTextOptions {
    int limit = 72;
    double size = 12;
    std::string font = "Helvetica";
    platform::Color colour = platform::Color::grey(1);
    std::string indent;
    std::optional<std::string> firstIndent;
};
// The text split at its line breaks, each line wrapped, as a group of text objects, one per line,
// their left edges at 0 and their tops 1.3 x size apart.
std::shared_ptr<platform::Group> wrappedText(std::string_view text, const WrappedTextOptions& options = {});

// The attributes of a tag (name="value" or name='value') by name.
std::map<std::string, std::string> parseargs(std::string_view text);

// One item of a markup tree: an element, or a piece of text between tags.
struct Markup {
    std::string label;  // the tag name; empty for a text
    std::string text;   // the text of a text item
    std::map<std::string, std::string> xarg;
    std::vector<Markup> children;  // child elements and non-blank texts, in order
    bool empty = false;            // a self-closing tag
    bool isText() const { return label.empty(); }
};

// Why a markup text could not be read: "nothing to close with " + tag, "trying to close " + open
// tag + " with " + tag, "unclosed " + the innermost open tag, or "nested too deeply" past
// kMaxMarkupDepth open elements.
class CollectError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a markup text into its outermost level of items. Throws CollectError. A tree deeper than
// kMaxMarkupDepth is refused, as the JSON and XML readers refuse theirs: copying or freeing it
// would recurse once per level and exhaust the stack.
std::vector<Markup> collect(std::string_view text);
inline constexpr int kMaxMarkupDepth = 256;

// A hand-made scrolling list: a group that its link buttons drag up and down, kept within a `top`
// margin above and a `bottom` margin below (in content units from the screen's edges), gliding on
// after the finger lifts and settling back inside its bounds.
class LinkList : public platform::Group {
  public:
    explicit LinkList(app::AppContext& ctx) : ctx_(ctx) {}
    double top = 0, bottom = 0;

    // The highest and lowest y the list may rest at.
    double upperBound() const { return top; }
    double lowerBound() const;
    bool isPastBounds() const { return y > upperBound() || y < lowerBound(); }
    // Moves by the finger's movement, by half of it while past a bound, and records the speed.
    void dragBy(double dy, double ms);
    void stopMotion();
    void startMomentum();
    bool isMoving() const { return motion_ != 0; }
    double speed() const { return speed_; }

  private:
    void step(double now);
    app::AppContext& ctx_;
    double speed_ = 0;  // points per millisecond
    double lastFrame_ = 0;
    platform::ListenerId motion_ = 0;
};

struct LinkOptions {
    std::string defaultFile;  // image file (absolute, or under the resource directory)
    std::string overFile;     // shown while pressed
    std::function<void(const platform::TouchEvent&)> onPress, onRelease;
    std::string buttonID;
    double x = 0, y = 0;
    std::optional<std::string> link;  // what aLink opens
};

class LinkButton : public platform::Group {
  public:
    std::string buttonID;
    std::optional<std::string> link;
    std::shared_ptr<platform::Image> defaultImage, overImage;
    void showOver(bool over);
};

// An image button of a LinkList: a press stops the list, calls onPress, takes the touch and shows
// the over image after 100 ms; a move drags the list; the end of the touch restarts the list's
// glide and calls onRelease when it ended inside the button less than 10 points above or below
// where it began. Nothing is built (null) without a default image or an onRelease.
std::shared_ptr<LinkButton> newLink(app::AppContext& ctx, LinkOptions options);

// Opens the link of the touched LinkButton in the browser, or prints "no link found".
void aLink(app::AppContext& ctx, const platform::TouchEvent& event);

}  // namespace shell::util
