#pragma once

// `widget-extras`: the app's additions to the widget set, the sharing panel of the detail screens,
// the sliding panel that carries it, the labelled text field and the navigation bar.

#include "shell/widgets/LabeledTextField.h"  // newTextField
#include "shell/widgets/NavigationBar.h"     // newNavigationBar
#include "shell/widgets/Panel.h"             // newPanel
#include "shell/widgets/SharingPanel.h"      // newSharingPanel, createShareButton, openSharing
