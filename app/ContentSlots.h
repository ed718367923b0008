#pragma once

// The content slots: the edition's deal and news channels, one row per slot. Deals have slots 1
// and 2, news 1, 2 and 3; slot 1 of each kind is always on, the others are switched on by the app
// options. A row holds the slot's constant settings, what the options told of it and its live
// state (unread count, completion flag). The names of the settings keys are the members' names
// ("bp"/"actu" + the name: `bpsqlite`, `actujson`...).
//
// Screens and the sync find a row by kind and number, by slot key ("a2") or by slot suffix ("2",
// "" for the first slot: the `bpnumber` / `actunumber` of menu entries and home tiles, `quelbp` /
// `quelleactu`). A screen that changes a slot's unread count calls countsChanged: the side menu
// and the home screen then redraw that slot's badges.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/EditionRecords.h"
#include "platform/core/Life.h"

namespace app {

enum class SlotKind { Deal, News };

struct ContentSlot {
    SlotKind kind = SlotKind::Deal;
    int number = 1;  // 1, 2, 3

    // ---- Settings, fixed for the run
    std::string ext;        // bpext / actuext: the options entry is "bp" or "actu" + ext ("", "Bis", "Ter")
    std::string json;       // bpjson / actujson: the request script
    std::string sqlite;     // bpsqlite / actusqlite: the SQLite file in the documents directory
    std::string table;      // the table in that file: "mybonsplans" or "myactualites"
    std::string FROMwhere;  // bpFROMwhere / actuFROMwhere: the request's `FROMwhere`

    // ---- What the app options told of an extra slot
    bool exist = false;  // bpexist / actuexist: the options switch the slot on
    SlotInfo infosbtn;   // bpinfosbtn / actuinfosbtn: title, colour, six image addresses, `bpbiscat`

    // ---- Live state
    // isbp / isactu + suffix: an extra slot whose pictures are in and whose content is fetched.
    bool active = false;
    int unread = 0;  // nb_bp / nb_actu + suffix: the unread rows of the slot's table
    // testJSON "JSON_bp" / "JSON_actu" + suffix: a reply of this launch's (or town change's)
    // download was stored, or the slot is off.
    bool reported = false;

    bool isDeal() const { return kind == SlotKind::Deal; }
    // "a1", "a2", "a3".
    std::string key() const { return "a" + std::to_string(number); }
    // bpnumber / actunumber: "" for the first slot, else the number.
    std::string suffix() const { return number == 1 ? std::string() : std::to_string(number); }
    // The palette name of an extra slot's colour: "bp2color", "actu3color".
    std::string colorKey() const { return (isDeal() ? "bp" : "actu") + suffix() + "color"; }
    // The temporary folder of an extra slot's six pictures: "imgs_bp2", "imgs_actu3".
    std::string imageFolder() const { return (isDeal() ? "imgs_bp" : "imgs_actu") + suffix(); }
};

class ContentSlots {
  public:
    // The edition's slots, in the order deals 1-2, news 1-3.
    ContentSlots();

    ContentSlot* find(SlotKind kind, int number);
    const ContentSlot* find(SlotKind kind, int number) const;
    // By slot key ("a1"); null for a key the kind has no slot for.
    ContentSlot* byKey(SlotKind kind, std::string_view key);
    const ContentSlot* byKey(SlotKind kind, std::string_view key) const;
    // By slot suffix ("" or "2"); null for a suffix the kind has no slot for.
    ContentSlot* bySuffix(SlotKind kind, std::string_view suffix);
    const ContentSlot* bySuffix(SlotKind kind, std::string_view suffix) const;
    // Slot 1 of a kind (always there).
    ContentSlot& first(SlotKind kind) { return *find(kind, 1); }
    const ContentSlot& first(SlotKind kind) const { return *find(kind, 1); }
    // The unread count of the slot of that suffix; 0 when there is none.
    int unread(SlotKind kind, std::string_view suffix) const;
    // Whether the extra slot of that suffix is active (`isbp2`, `isactu3`).
    bool active(SlotKind kind, std::string_view suffix) const;

    std::vector<ContentSlot>& all() { return slots_; }
    const std::vector<ContentSlot>& all() const { return slots_; }

    // ---- Unread counts and their badges
    using CountsListener = std::function<void(const ContentSlot& slot)>;
    // Calls the listener for every counts change announced from now on, for as long as `owner`
    // lives (a default Watch: the whole run).
    void onCountsChanged(CountsListener listener, platform::Watch owner = {});
    // Announces that the slot's unread count changed: its badges show the count, or hide at 0.
    void countsChanged(const ContentSlot& slot);

  private:
    template <class Match>
    const ContentSlot* findIf(SlotKind kind, const Match& match) const;

    struct Listener {
        CountsListener call;
        platform::Watch owner;
    };
    std::vector<ContentSlot> slots_;
    std::vector<Listener> listeners_;
};

}  // namespace app
