/*
 * Builds two popup menus from the bar's current state and routes the chosen item back to the bar
 * or its helpers. The preset list encodes each preset's list index in its item id and decodes it
 * in the callback. The action menu instead keeps a table from id to closure, filled as items are
 * added and shared with the callback. Both callbacks run after the method has returned, so they
 * hold weak references to the bar and copies of what they need, not references to locals.
 */
#include "ui/presetbar/PresetBarMenus.h"
#include "ui/presetbar/PresetBar.h"
#include "library/DemoTakes.h"
#include "library/PackStore.h"
#include "ui/kit/ReglagePressionVue.h"
#include "ui/kit/SettingsPanel.h"
#include "ui/kit/TailleFenetre.h"
#include "ui/kit/VersionText.h"
#include "ui/kit/Dialogs.h"
#include "ui/kit/MenuSeam.h"
#include "ui/style/Palette.h"
#include "ui/style/Styles.h"
#include <map>

namespace
{
// Sits far above the preset items, whose ids are list index + 1, so the callback can tell the
// switch from a preset.
constexpr int hideSwitchId = 900000;
/** Generated items (packs, batch entries) are numbered from here, each with its own action. */
constexpr int firstGeneratedId = 1000;
// Caps the pack entries of the batch submenu: with 45 packs the first 40 get one. The "Pack"
// submenu has no such cap.
constexpr int batchEntries = 40;

/** The actions of one menu by item id. */
struct MenuActions
{
    // An id with no entry here, such as the 0 a dismissed menu gives, runs nothing.
    std::map<int, std::function<void()>> byId;
    int next = firstGeneratedId;
    // Returns the id just used, ready to hand to addItem. Numbers follow the order of the calls:
    // the first gets 1000, the next 1001.
    int add (std::function<void()> action)
    {
        byId[next] = std::move (action);
        return next++;
    }
    // For items with a number of their own. These must stay below firstGeneratedId, because an
    // equal id would replace the other item's action.
    void set (int id, std::function<void()> action) { byId[id] = std::move (action); }
    void run (int id) const
    {
        const auto it = byId.find (id);
        if (it != byId.end() && it->second)
            it->second();
    }
};
} // namespace

//==============================================================================
void PresetBarMenus::showPresetList()
{
    const auto& presets = bar.getPresets();
    const auto& presetsDir = bar.getPresetsDir();
    const int currentIndex = bar.getCurrentIndex();
    if (presets.isEmpty())
    {
        Dialogs::get().information ("No Presets", "No presets found in:\n" + presetsDir.getFullPathName());
        return;
    }
    const auto table = PackStore::load (presetsDir);
    // Captures the table by reference, so it is for use inside this method and not in the menu's
    // callback. An empty result counts as un-packed.
    const auto packOf = [&table] (const juce::File& f) { return table[f.getFileNameWithoutExtension()]; };
    juce::StringArray packs;
    int unpacked = 0;
    for (const auto& f : presets)
    {
        // Pack names are gathered from the listed presets, so a pack none of them belongs to gets
        // no heading here.
        const auto p = packOf (f);
        if (p.isEmpty())
            ++unpacked;
        else
            packs.addIfNotAlreadyThere (p, false);
    }
    packs.sortNatural();

    juce::PopupMenu menu;
    // The id is index + 1 because JUCE reports 0 for a menu closed without a choice. Index 0
    // becomes id 1, and a result of 1 loads index 0 again.
    const auto addPreset = [&] (int i)
    { menu.addItem (i + 1, presets[i].getFileNameWithoutExtension(), true, i == currentIndex); };
    // Each pack scans the whole list, so ids keep following the list and not the place in the
    // menu. With presets A (pack X), B (no pack) and C (pack X), the X section holds ids 1 and 3,
    // and B comes later with id 2.
    for (const auto& pack : packs)
    {
        menu.addSectionHeader ("PACK: " + pack.toUpperCase());
        for (int i = 0; i < presets.size(); ++i)
            if (packOf (presets[i]) == pack)
                addPreset (i);
    }
    const bool hide = PackStore::getHideUnpacked (presetsDir);
    if (unpacked > 0)
    {
        // With the rows hidden, the heading's count is what still tells how many presets are left
        // out.
        menu.addSectionHeader (hide ? "PRESETS (" + juce::String (unpacked) + ")" : juce::String ("PRESETS"));
        menu.addItem (hideSwitchId, "Hide un-packed presets", true, hide);
        if (! hide)
            for (int i = 0; i < presets.size(); ++i)
                if (packOf (presets[i]).isEmpty())
                    addPreset (i);
    }
    juce::WeakReference<PresetBar> self (&bar);
    MenuSeam::montrer (menu, juce::PopupMenu::Options().withTargetComponent (&bar.nameButton)
                                 .withMinimumWidth (bar.nameButton.getWidth()),
                       [self, hide] (int r)
    {
        if (self == nullptr)
            return;
        // Has to be tested before the r > 0 branch, which would take the switch's id for a preset
        // index.
        if (r == hideSwitchId)
        {
            const auto& folder = self->getPresetsDir();
            // The table and the declared packs are read again from the folder and written back
            // with the flag flipped. The list then reopens to show the result.
            PackStore::write (folder, PackStore::load (folder), PackStore::declaredPacks (folder), ! hide);
            self->getMenus().showPresetList();
        }
        else if (r > 0)
            self->loadIndex (r - 1);
    });
}

//==============================================================================
void PresetBarMenus::showActionMenu()
{
    // Shared with the menu's callback, which keeps the closures alive after this method returns.
    auto actions = std::make_shared<MenuActions>();
    juce::WeakReference<PresetBar> self (&bar);
    // Every action finds the bar through the weak reference: the menu may outlive it.
    const auto on = [self] (void (PresetBar::*op)()) -> std::function<void()>
    {
        return [self, op] { if (self != nullptr) (self.get()->*op)(); };
    };
    const auto onFiles = [self] (void (PresetFileActions::*op)()) -> std::function<void()>
    {
        return [self, op] { if (self != nullptr) (self->getFileActions().*op)(); };
    };
    const auto onPreview = [self] (void (PresetPreview::*op)()) -> std::function<void()>
    {
        return [self, op] { if (self != nullptr) (self->getPreview().*op)(); };
    };
    const auto& presets = bar.getPresets();
    const auto& presetsDir = bar.getPresetsDir();
    const auto& currentName = bar.getCurrentName();
    const int currentIndex = bar.getCurrentIndex();

    const bool hasName = currentName.isNotEmpty();
    // False for a negative index as well as for one past the end, so presets[currentIndex] below
    // is reached with a valid index.
    const bool listed = juce::isPositiveAndBelow (currentIndex, presets.size());
    const auto onDisk = bar.presetsSurLeDisque();
    const auto packs = PackStore::allPacks (presetsDir);
    const auto currentPack = hasName ? PackStore::packOf (presetsDir, currentName) : juce::String();
    bool hasTake = false;
    if (listed)
    {
        // The preset file is parsed each time the menu opens, just to decide whether "Re-render
        // Preview" is enabled.
        const auto root = juce::parseXML (presets[currentIndex]);
        hasTake = PresetPreviewRenderer::demoMidiFileForPreset (presets[currentIndex], 0, root.get()).existsAsFile();
    }

    juce::PopupMenu menu;
    // Stores item and action under the same id, so the two can't drift apart. The action is stored
    // even for a disabled item, which a user can't choose.
    const auto fixed = [&] (juce::PopupMenu& m, int id, const juce::String& text, bool enabled, std::function<void()> action)
    {
        m.addItem (id, text, enabled, false);
        actions->set (id, std::move (action));
    };
    fixed (menu, 11, "New preset", true, onFiles (&PresetFileActions::confirmNewPreset));
    menu.addSeparator();
    fixed (menu, 1, "Save", true, onFiles (&PresetFileActions::quickSave));
    fixed (menu, 2, "Save as...", true, onFiles (&PresetFileActions::openSaveDialog));
    // The label holds UTF-8 bytes, and juce::String's plain char constructor expects ASCII, hence
    // the CharPointer_UTF8.
    fixed (menu, 13, juce::String (juce::CharPointer_UTF8 ("Edit preset\xe2\x80\xa6")), hasName, onFiles (&PresetFileActions::openEditDialog));
    // While comparing, this item takes id 1000 and the first pack entry of the batch gets 1001;
    // otherwise that entry gets 1000. Generated ids therefore mean nothing from one opening to the
    // next.
    if (bar.isComparing())
        menu.addItem (actions->add (on (&PresetBar::oublierComparaison)), "Keep saved version (drop my changes)");
    menu.addSeparator();
    fixed (menu, 3, "Export...", true, onFiles (&PresetFileActions::startExport));
    fixed (menu, 4, "Import...", true, onFiles (&PresetFileActions::startImport));
    menu.addSeparator();
    // Written as its own lambda because openSettings takes a parameter, and a default argument
    // does not make it fit the void() member pointer onFiles expects.
    fixed (menu, 5, "Settings...   v" + versionText(), true, [self] { if (self != nullptr) self->getFileActions().openSettings(); });
    fixed (menu, 14, "Pressure & velocity...", true, [self]
    {
        if (self == nullptr)
            return;
        ReglagePressionVue::ouvrir (self->menuButton);
    });
    fixed (menu, 15, "Audio/MIDI, catalogue and assistant...", true, [self]
    {
        if (self != nullptr)
            SettingsPanel::open (*self, "moteur", 1200, 880);
    });
    menu.addSubMenu ("Style", Styles::menu());
    menu.addSubMenu ("Window size", TailleFenetre::menu ("moteur", 1200, 880, &bar));
    menu.addSeparator();
    fixed (menu, 6, "Export .ovakpack...", true, onFiles (&PresetFileActions::startExportOvakpack));
    fixed (menu, 7, "Import .ovakpack...", true, onFiles (&PresetFileActions::startImportOvakpack));

    juce::PopupMenu batch;
    fixed (batch, 12, "All (" + juce::String (onDisk.size()) + ")", ! onDisk.isEmpty(), [self]
    {
        // The empty pack name stands for all presets.
        if (self != nullptr)
            self->getFileActions().exportPack ({});
    });
    if (! packs.isEmpty())
    {
        batch.addSeparator();
        for (int k = 0; k < juce::jmin (batchEntries, packs.size()); ++k)
        {
            const auto pack = packs[k];
            const int n = bar.presetsDuPack (pack).size();
            // The count shown is from the moment the menu opens. exportPack gathers the files
            // again when the item is chosen.
            batch.addItem (actions->add ([self, pack] { if (self != nullptr) self->getFileActions().exportPack (pack); }),
                           pack + "  (" + juce::String (n) + ")", n > 0, false);
        }
    }
    menu.addSubMenu ("Export .ovakpack (batch)", batch, ! onDisk.isEmpty());
    menu.addSeparator();
    fixed (menu, 8, juce::String (juce::CharPointer_UTF8 ("Attach Demo MIDI\xe2\x80\xa6")), listed && bar.saveMidiTake != nullptr,
           onPreview (&PresetPreview::attachDemoMidi));
    fixed (menu, 9, "Re-render Preview", listed && hasTake, onPreview (&PresetPreview::reRenderPreview));
    menu.addSeparator();

    juce::PopupMenu packMenu;
    // Copies, since currentName and presetsDir refer to the bar's own members. The pack actions
    // then apply to the preset that was current when the menu opened, and they need no bar at all.
    const auto name = currentName;
    const auto folder = presetsDir;
    packMenu.addItem (actions->add (onFiles (&PresetFileActions::newPackDialog)),
                      juce::String (juce::CharPointer_UTF8 ("New pack\xe2\x80\xa6 (add current preset)")), hasName, false);
    if (! packs.isEmpty())
    {
        packMenu.addSeparator();
        for (const auto& pack : packs)
        {
            // Choosing the ticked pack takes the preset out of it; another pack moves it there.
            const auto target = pack == currentPack ? juce::String() : pack;
            packMenu.addItem (actions->add ([folder, name, target] { PackStore::setPack (folder, name, target); }),
                              pack, hasName, pack == currentPack);
        }
    }
    if (currentPack.isNotEmpty())
    {
        packMenu.addSeparator();
        packMenu.addItem (actions->add ([folder, name] { PackStore::setPack (folder, name, {}); }),
                          "Remove from \"" + currentPack + "\"");
    }
    menu.addSubMenu ("Pack", packMenu);
    fixed (menu, 10, juce::String (juce::CharPointer_UTF8 ("Packs browser\xe2\x80\xa6")), true, onFiles (&PresetFileActions::openPackBrowser));

    MenuSeam::montrer (menu, juce::PopupMenu::Options().withTargetComponent (&bar.menuButton),
                       [actions] (int r) { actions->run (r); });
}
