#include "app/sync/announceSlot.h"

#include "app/MenuLists.h"
#include "app/scene/SceneNames.h"

namespace app {

void announceSlot(EditionConfig& config, SideMenuPort& menu, const ContentSlot& slot) {
    const SlotInfo& info = slot.infosbtn;
    const std::string suffix = slot.suffix();
    if (slot.isDeal()) {
        const std::string page = info.bpbiscat == "on" ? scene::PAGE_BonsPlans_C : scene::PAGE_BonsPlans;
        HomeTile tile = homeTile(info.titre, "ZELKgreen", page, "acbtn-actus.png");
        tile.bpnumber = suffix;
        insertHomeTileAt(config, std::move(tile), 6);
        MenuEntry entry = menuEntry(info.titre, page);
        entry.bpnumber = suffix;
        insertMenuEntry(config, std::move(entry), scene::PAGE_BonsPlans, Side::After);
    } else {
        HomeTile tile = homeTile(info.titre, "ZELKorange", scene::PAGE_Actualites, "acbtn-actus.png");
        tile.actunumber = suffix;
        insertHomeTile(config, std::move(tile), scene::PAGE_Actualites, Side::After);
        MenuEntry entry = menuEntry(info.titre, scene::PAGE_Actualites);
        entry.actunumber = suffix;
        insertMenuEntry(config, std::move(entry), scene::PAGE_Actualites, Side::After);
    }
    menu.appendMenuRow();
}

}  // namespace app
