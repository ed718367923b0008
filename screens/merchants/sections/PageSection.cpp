/*
 * Puts a section's group into the page when it is built, takes it out when it is destroyed, and
 * passes a height on only when it differs from the last.
 */
#include "screens/merchants/sections/PageSection.h"

namespace screens::merchants {

PageSection::PageSection(platform::Group& into, double width, HeightChanged changed)
    : width_(width), group_(std::make_shared<platform::Group>()), changed_(std::move(changed)) {
    into.insert(group_);
}

PageSection::~PageSection() {
    if (!group_->isRemoved()) group_->removeSelf();
}

void PageSection::setHeight(double height) {
    if (height == height_) return;
    height_ = height;
    if (changed_) changed_(height_);
}

}  // namespace screens::merchants
