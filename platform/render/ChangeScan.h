#pragma once

#include <QRect>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/render/Records.h"

namespace platform::render {

// An opaque rectangle of the frame (device pixels) and its place in drawing order: whatever is
// drawn before it and lies inside it is hidden.
struct Cover {
    QRect rect;
    uint32_t order = 0;
};

// One walk of the stage that compares every shown object with its record, updates the records,
// and collects the device rectangles whose pixels may have changed: the old and new places of
// every object that changed, moved, appeared or went, and the large opaque rectangles.
class ChangeScan {
  public:
    // Compares the stage with the records of the renderer of `epoch`, at `scale` into `frame`. The
    // scan's lists are kept from one run to the next (no allocation on a frame like the last).
    void run(const Stage& stage, uint64_t epoch, double scale, QRect frame);

    // The damaged rectangles, less those that a cover drawn above them hides.
    std::vector<QRect> damage() const;
    std::vector<Cover> covers;
    // The records of the groups that pulse (scale as an image) shown at this scan, and whether
    // anything drawn before such a group changed within its kept backdrop.
    std::vector<Record*> pulsing;
    bool changedBeneath(const Record& group) const;

  private:
    // What is drawn beneath an opaque rectangle over the whole frame shows nowhere (the closed
    // side menu beneath a screen). The last scan's topmost such rectangle, when it still covers the
    // frame, and its ancestors: whatever each of them is drawn after is not scanned, its records
    // kept as they were until it shows again (and is compared with them then).
    void findHidingCover(const Stage& stage);
    // Whether the group's child is drawn beneath the hiding cover; then its scan is left out.
    bool skipsHidden(const DisplayObject& child, const DisplayObject*& hideBefore);
    std::weak_ptr<const DisplayObject> hidingCover_, nextHidingCover_;
    std::vector<const DisplayObject*> hidingPath_;  // from a child of the stage to the cover

    struct Visit {
        QRect rect;    // the device pixels the object may touch now
        bool changed;  // it, or something in it, changed since the last scan (not counting a move of it)
        bool fresh;    // it had no record of this renderer
    };
    struct Listed {
        const DisplayObject* object;
        QRect rect;
        bool fresh;
    };
    // `inUnit`: inside an object drawn as one image (a masked one), which reports for all of it.
    // `clipped`: inside a clipping container.
    // `placedAsBefore`: the parent is placed as at the last scan (its transform, opacity and clip).
    Visit visit(const DisplayObject& o, const Affine& parentWorld, double parentOpacity, const QRect& clip,
                bool inUnit, bool clipped, bool placedAsBefore);
    Visit visitChildren(const Group& g, Record& rec, const Affine& world, double opacity, const QRect& clip,
                        bool inUnit, bool clipped, bool asBefore);
    // Compares the children with the last scan's and reports those that went, came or changed
    // places; true when the list differs.
    bool compareChildren(Record& rec, const std::vector<Listed>& now, bool report);
    // The opaque rectangle of the frame that the object hides what lies beneath with (empty for most).
    QRect coverOf(const DisplayObject& o, const Affine& world, double opacity) const;
    // A damaged rectangle, with the place in drawing order of what changed there (`order`: it and
    // all it holds lie at or before it; `from`: only what is drawn after `from` changed).
    struct Damage {
        QRect rect;
        uint32_t order = 0, from = 0;
    };
    void add(const QRect& r, uint32_t order, uint32_t from) {
        if (!r.isEmpty()) damage_.push_back({r, order, from});
    }
    Record& recordFor(const DisplayObject& o, bool& fresh);

    uint64_t epoch_ = 0;
    double scale_ = 1;
    QRect frame_;
    uint32_t order_ = 1;
    uint64_t filesSeen_ = 0;  // the image files' changes as of this scan
    std::vector<Damage> damage_;
    std::vector<std::vector<Listed>> scratch_;
    size_t depth_ = 0;
    // What the scan reads (objects, records, children lists) in the order of the last scan and of
    // this one: it asks for what lies some way ahead of where it is from memory, so that it does not
    // wait for each object, then its record, then its children in turn (between two frames the
    // host's work leaves none of them in the caches, and they lie all over memory).
    struct Read {
        const void* at;
        int lines;
    };
    void read(const void* at, int lines);
    std::vector<Read> lastRead_, reads_;
    size_t ahead_ = 0;
};

}  // namespace platform::render
