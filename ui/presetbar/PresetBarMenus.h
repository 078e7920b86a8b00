#pragma once
#include <juce_core/juce_core.h>

class PresetBar;

/** The preset bar's two menus: the list of presets grouped by pack (the name button) and the
    action menu (the menu button). Every item carries its own action; the fixed items keep their
    own ids so a batch run can choose them by number. The menus read the bar's list and current
    preset and hand each choice back to the bar or its file actions.
    Thread: message. */
class PresetBarMenus
{
public:
    explicit PresetBarMenus (PresetBar& owner) : bar (owner) {}

    /** The name button's list of presets, grouped by pack. */
    void showPresetList();
    /** The action menu. */
    void showActionMenu();

private:
    PresetBar& bar;
};
