#pragma once

// The parameters of the feed screens. A feed list (PAGE_AgendaTouristiqueOrvel_Listing,
// PAGE_FluxCine_Listing, PAGE_FluxSpectacle_Listing) takes its menu entry's or tile's FeedOptions
// (app/EditionRecords.h); a detail (PAGE_AgendaTouristiqueOrvel_Fiche, PAGE_FluxCine_Fiche,
// PAGE_FluxSpectacle_Fiche) takes the same options with the tapped record under `story`.
//
// A story travels as a record whose members are the FeedStory's field names (`long` for the
// longitude); an absent field is an absent member, and `horaires` and `seances` are lists of
// records named alike.

#include "app/EditionRecords.h"
#include "app/feeds/FeedStory.h"
#include "platform/scene/Scene.h"

namespace app {

struct FeedDetailParams {
    FeedOptions options;
    FeedStory story;

    platform::Params toParams() const;
    static FeedDetailParams fromParams(const platform::Params& params);
};

platform::Params storyToParams(const FeedStory& story);
// Members that are not texts (or lists of records where lists belong) count as absent.
FeedStory storyFromParams(const platform::Params& story);

}  // namespace app
