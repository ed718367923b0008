#pragma once

// The screen kit `myfunctions`: the shared operations that every screen and the start-up call.
// Each theme has its own header under shell/kit/; including this one gives them all.

#include "shell/kit/Encoders.h"
#include "shell/kit/Headings.h"
#include "shell/kit/ImageNames.h"
#include "shell/kit/MenuPositions.h"
#include "shell/kit/Scenes.h"
#include "shell/kit/Schema.h"
#include "shell/kit/Sets.h"
#include "shell/kit/TextCleaning.h"
#include "shell/kit/TextPieces.h"
