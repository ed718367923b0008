#include "shell/kit/Scenes.h"

#include <array>
#include <string_view>

namespace shell {

void purgeUnusedScenes(app::AppContext& ctx) {
    static constexpr std::array<std::string_view, 9> kPurged{"PAGE_LaVille_Photogallery",
                                                             "PAGE_Commerces_List",
                                                             "PAGE_Commerces_Fiche",
                                                             "PAGE_BonsPlans",
                                                             "PAGE_BonsPlans_Fiche",
                                                             "PAGE_Actualites",
                                                             "PAGE_Actualites_Fiche",
                                                             "PAGE_YAller",
                                                             "slideView"};
    auto& scenes = ctx.sys.scenes;
    const std::string current = scenes.currentSceneName();
    for (std::string_view name : kPurged) {
        if (name == current) continue;
        scenes.removeScene(std::string(name), /*recycle=*/true);
    }
}

}  // namespace shell
