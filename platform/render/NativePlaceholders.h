#pragma once

#include <QPainter>

#include "platform/native/NativeViews.h"

namespace platform::render {

// Draws the live native views as the headless host shows them in screenshots, in content
// coordinates: a text field as a box with its text (dots when secure) or its grey placeholder, a
// web view as a framed box with its address, a map view as a box with its centre and markers.
// Nothing is drawn while the views are suspended (an alert is shown).
void paintNativePlaceholders(QPainter& painter, const NativeViews& natives);

}  // namespace platform::render
