#include "app/sync/announceSlot.h"

#include "app/MenuLists.h"
#include "app/sync/SlotValue.h"

namespace app {

namespace {

const SlotInfo& infoOf(const std::map<std::string, SlotInfo>& table, const std::string& slot) {
    static const SlotInfo kNone;
    auto it = table.find(slot);
    return it == table.end() ? kNone : it->second;
}

}  // namespace

void announceDealSlot(EditionSettings& glob, SideMenuPort& menu, const std::string& slot) {
    const SlotInfo& info = infoOf(glob.bpinfosbtn, slot);
    const std::string number = slotValue(glob.bpnumber, slot);
    const std::string scene = info.bpbiscat == "on" ? "PAGE_BonsPlans_C" : "PAGE_BonsPlans";

    HomeTile tile = homeTile(info.titre, "ZELKgreen", scene, "acbtn-actus.png");
    tile.bpnumber = number;
    insertHomeTileAt(glob, std::move(tile), 6);

    MenuEntry entry = menuEntry(info.titre, scene);
    entry.bpnumber = number;
    insertMenuEntry(glob, std::move(entry), "PAGE_BonsPlans", Side::After);
    menu.appendMenuRow();
}

void announceNewsSlot(EditionSettings& glob, SideMenuPort& menu, const std::string& slot) {
    const SlotInfo& info = infoOf(glob.actuinfosbtn, slot);
    const std::string number = slotValue(glob.actunumber, slot);

    HomeTile tile = homeTile(info.titre, "ZELKorange", "PAGE_Actualites", "acbtn-actus.png");
    tile.actunumber = number;
    insertHomeTile(glob, std::move(tile), "PAGE_Actualites", Side::After);

    MenuEntry entry = menuEntry(info.titre, "PAGE_Actualites");
    entry.actunumber = number;
    insertMenuEntry(glob, std::move(entry), "PAGE_Actualites", Side::After);
    menu.appendMenuRow();
}

}  // namespace app
