#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

namespace platform {

inline constexpr const char* kSystemFont = "native.systemFont";
inline constexpr const char* kSystemFontBold = "native.systemFontBold";

enum class TextAlign { Left, Center, Right };

struct TextOptions {
    std::string text;
    std::string font = kSystemFont;
    double fontSize = 14;
    double width = 0;   // wrap width; 0: one line per "\n"
    double height = 0;  // clip height; 0: as tall as the wrapped text
    TextAlign align = TextAlign::Left;
    int maxLines = 0;  // 0: no limit
};

// Text measured from the real font: with a wrap width the object is that wide and as tall as its
// wrapped lines; without, it is as wide as its widest line.
class Text : public DisplayObject {
  public:
    explicit Text(TextOptions options);

    const std::string& text() const { return options_.text; }
    void setText(std::string text);
    const TextOptions& options() const { return options_; }
    void setFont(std::string font, double size);
    void setFontSize(double size);
    void setWrapWidth(double w);
    void setAlign(TextAlign a);

    double width() const override;
    double height() const override;
    void setSize(double w, double h) override;
    int lineCount() const;
    double naturalWidth() const;  // the widest line, whatever the wrap width

    // Opaque per-object cache of the renderer's layout.
    mutable std::shared_ptr<void> renderCache;
    uint64_t revision() const { return revision_; }

  private:
    struct Measure {
        double width = 0, height = 0, natural = 0;
        int lines = 0;
    };
    const Measure& measure() const;
    void changed();

    TextOptions options_;
    mutable Measure measure_;
    mutable bool measured_ = false;
    uint64_t revision_ = 1;
};

}  // namespace platform
