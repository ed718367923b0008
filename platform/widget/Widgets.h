#pragma once

// The widget set: every widget is a display object made by a factory from the platform and an
// options struct. Widgets insert themselves nowhere; the caller inserts them into its view.
#include "platform/widget/Button.h"
#include "platform/widget/PickerWheel.h"
#include "platform/widget/ScrollView.h"
#include "platform/widget/SegmentedControl.h"
#include "platform/widget/Spinner.h"
#include "platform/widget/Switch.h"
#include "platform/widget/TabBar.h"
#include "platform/widget/TableView.h"
