#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/widget/Theme.h"

namespace platform {

class SegmentedControl;

struct SegmentEvent {
    SegmentedControl& target;
    size_t segmentNumber;  // from 0
    const std::string& segmentLabel;
};

struct SegmentedControlOptions {
    std::string id;
    std::optional<double> left, top;  // the top-left corner; else x, y is the centre
    double x = 0, y = 0;
    double segmentWidth = 70, segmentHeight = 29;
    std::vector<std::string> segments;
    size_t defaultSegment = 0;
    std::string labelFont = kSystemFont;
    double labelSize = 13;
    Color tint = theme::kTint;  // outline, dividers, labels, the selected segment
    Color selectedLabelColor{1, 1, 1, 1};
    Color backgroundColor{1, 1, 1, 1};
    std::function<void(const SegmentEvent&)> onPress;  // a segment was pressed (also the selected one)
};

// A row of segments of which one is selected; a touch that ends on a segment selects it and
// calls onPress. setActiveSegment() selects from the app without calling back.
class SegmentedControl : public Group {
  public:
    SegmentedControl(Platform& platform, SegmentedControlOptions options);

    size_t segmentNumber() const { return selected_; }
    const std::string& segmentLabel() const { return options_.segments.at(selected_); }
    size_t numSegments() const { return options_.segments.size(); }
    void setActiveSegment(size_t index);
    const std::string& id() const { return options_.id; }

  private:
    bool handleTouch(const TouchEvent& e);
    std::optional<size_t> segmentAt(const TouchEvent& e) const;
    void drawSelection();
    double totalWidth() const {
        return options_.segmentWidth * static_cast<double>(options_.segments.size());
    }
    double cellCentre(size_t i) const;

    Platform platform_;
    SegmentedControlOptions options_;
    size_t selected_ = 0;
    std::optional<size_t> pressed_;
    std::shared_ptr<Group> selection_;
    std::shared_ptr<Rect> pressMark_;
    std::vector<std::shared_ptr<Text>> labels_;
};

std::shared_ptr<SegmentedControl> newSegmentedControl(Platform& platform, SegmentedControlOptions options);

}  // namespace platform
