#include "app/sync/announceSlot.h"

#include "app/MenuLists.h"

namespace app {

void announceSlot(EditionConfig& config, SideMenuPort& menu, const ContentSlot& slot) {
    const SlotInfo& info = slot.infosbtn;
    const std::string suffix = slot.suffix();
    if (slot.isDeal()) {
        const std::string scene = info.bpbiscat == "on" ? "PAGE_BonsPlans_C" : "PAGE_BonsPlans";
        HomeTile tile = homeTile(info.titre, "ZELKgreen", scene, "acbtn-actus.png");
        tile.bpnumber = suffix;
        insertHomeTileAt(config, std::move(tile), 6);
        MenuEntry entry = menuEntry(info.titre, scene);
        entry.bpnumber = suffix;
        insertMenuEntry(config, std::move(entry), "PAGE_BonsPlans", Side::After);
    } else {
        HomeTile tile = homeTile(info.titre, "ZELKorange", "PAGE_Actualites", "acbtn-actus.png");
        tile.actunumber = suffix;
        insertHomeTile(config, std::move(tile), "PAGE_Actualites", Side::After);
        MenuEntry entry = menuEntry(info.titre, "PAGE_Actualites");
        entry.actunumber = suffix;
        insertMenuEntry(config, std::move(entry), "PAGE_Actualites", Side::After);
    }
    menu.appendMenuRow();
}

}  // namespace app
