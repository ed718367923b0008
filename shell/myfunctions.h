#pragma once

// The screen kit `myfunctions`: the shared operations that every screen and the start-up call.
// Each theme has its own header under shell/kit/; including this one gives them all. The pieces
// that draw nothing, which the stores and the start-up use too, live in app/kit/ and app/.

#include "app/MenuLists.h"               // lastbtnpos
#include "app/account/AccountSession.h"  // check_user, save_user, remove_user
#include "app/account/ThemeRequests.h"   // getThemes
#include "app/kit/FileChecks.h"          // doesFileExist
#include "app/kit/ImageNames.h"          // extractImageName, nophoto
#include "app/kit/Schema.h"              // dbColumnExists
#include "app/kit/TextCleaning.h"        // gsubs, upperstr, lowerstr, ellips, trim
#include "shell/kit/Capture.h"           // saveImage
#include "shell/kit/Encoders.h"          // base64encode, base64decode, hex_encode, utf8_encode, utf8_decode
#include "shell/kit/Header.h"            // createhead, createbtnmenu
#include "shell/kit/Headings.h"          // getdatestring, normalizedist
#include "shell/kit/Location.h"          // getuserlocgps
#include "shell/kit/PageFrame.h"         // createbackground, createbordermenu, createsmallbar(spe), fitImage
#include "shell/kit/Scenes.h"            // purgeUnusedScenes
#include "shell/kit/Sets.h"              // addToSet, removeFromSet, setContains
#include "shell/kit/Share.h"             // partageIOS
#include "shell/kit/SliderCards.h"       // createvignbpforslide, createvignprodforslide
#include "shell/kit/TextFixes.h"         // split, removebackslashn, callnumber, normalizeasnumber

// The basket as the site reports it, and the basket pages.
#include "shell/basket/BasketSite.h"  // basketPageAddress, basketStatusAddress, isOnCitySite
#include "shell/basket/BasketStatus.h"  // BasketStatus (getDataPanier, manageActivationPanierBtns), sendRequestPanier
#include "shell/basket/BasketSummary.h"  // basketSummaryIn
