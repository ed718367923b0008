/*
 * Holds a text's options and measures them through the backend only when a size is asked for. A
 * setter that alters the options ends in changed(), which drops the kept measure and raises the
 * revision; the next size query measures once and keeps the result.
 */
#include "platform/display/Text.h"

#include "platform/display/Backend.h"

namespace platform {

Text::Text(TextOptions options) : DisplayObject(Kind::Text), options_(std::move(options)) {}

void Text::changed() {
    measured_ = false;
    ++revision_;
}

void Text::setText(std::string text) {
    // Setting the same text again costs no new measuring; the other setters do not compare.
    if (text == options_.text) return;
    options_.text = std::move(text);
    changed();
}

void Text::setFont(std::string font, double size) {
    options_.font = std::move(font);
    options_.fontSize = size;
    changed();
}

void Text::setFontSize(double size) {
    options_.fontSize = size;
    changed();
}

void Text::setWrapWidth(double w) {
    options_.width = w;
    changed();
}

void Text::setAlign(TextAlign a) {
    options_.align = a;
    changed();
}

void Text::setSize(double w, double h) {
    // These are the wrap width and clip height, not a final size. The inherited setWidth() passes
    // the current height() along and so fixes the clip height too, which setWrapWidth() leaves
    // alone.
    options_.width = w;
    options_.height = h;
    changed();
}

const Text::Measure& Text::measure() const {
    if (!measured_) {
        auto m = backend::measureText(options_, revision_, renderCache);
        measure_ = Measure{m.width, m.height, m.natural, m.lines};
        measured_ = true;
    }
    return measure_;
}

double Text::width() const {
    return measure().width;
}
double Text::height() const {
    return measure().height;
}
int Text::lineCount() const {
    return measure().lines;
}
double Text::naturalWidth() const {
    return measure().natural;
}

}  // namespace platform
