/*
 * Links a toggle or push button to at most the macro shown in its menu, with the shared handle as
 * its identity in MacroManager. A right press builds the menu from the current mapping, and the
 * chosen id comes back through applyMenuResult, which edits the mapping and repaints. In the other
 * direction the manager reads and clicks the button through the handle's functions.
 */
#include "ui/modulation/MacroButton.h"
#include "core/modulation/MacroManager.h"
#include "ui/kit/MenuSeam.h"

MacroButton::MacroButton (const juce::String& text) : juce::TextButton (text), handle (std::make_shared<MacroButtonTarget>())
{
    getProperties().set ("menuDroit", true);
    // The handle is shared and can outlast the button, so its functions hold a SafePointer: after
    // deletion they answer false or do nothing.
    juce::Component::SafePointer<MacroButton> safe (this);
    handle->getToggleState = [safe] { return safe != nullptr && safe->getToggleState(); };
    handle->clickTogglesState = [safe] { return safe != nullptr && safe->getClickingTogglesState(); };
    handle->triggerClick = [safe]
    {
        // Synchronous, as a user's click: the macro's value and the button agree at once.
        if (safe != nullptr)
        {
            if (safe->getClickingTogglesState())
                safe->setToggleState (! safe->getToggleState(), juce::sendNotificationSync);
            else if (safe->onClick)
                safe->onClick();
        }
    };
}

juce::PopupMenu MacroButton::macroMenu() const
{
    auto& macros = MacroManager::get();
    const int m = macros.getMacroForButton (handle);
    juce::PopupMenu sub;
    // The id carries the macro index, 502 being index 2. A negative m matches no k, so an unmapped
    // button has no tick.
    for (int k = 0; k < 4; ++k)
        sub.addItem (500 + k, "Macro " + juce::String (k + 1), true, k == m);
    juce::PopupMenu menu;
    menu.addSubMenu ("Add to Macro", sub);
    if (m >= 0)
    {
        bool inverted = false;
        for (const auto& mapping : macros.buttonMappings (m))
            if (mapping.button.lock() == handle)
                inverted = mapping.inverted;
        menu.addItem (600, "Invert", true, inverted);
        menu.addItem (601, "Remove from Macro");
    }
    return menu;
}

void MacroButton::applyMenuResult (int result)
{
    auto& macros = MacroManager::get();
    if (result >= 500 && result <= 503)
    {
        macros.addButtonMapping (result - 500, handle, false);
    }
    else if (result == 601)
    {
        for (int k = 0; k < 4; ++k)
            macros.removeButton (k, handle);
    }
    else if (result == 600)
    {
        // The mapping is looked up again, as it may have changed while the menu was open.
        const int m = macros.getMacroForButton (handle);
        if (m < 0)
            return;
        // One mapping per button and macro: re-adding it with the flag turned applies it at once.
        bool inverted = false;
        for (const auto& mapping : macros.buttonMappings (m))
            if (mapping.button.lock() == handle)
                inverted = mapping.inverted;
        macros.addButtonMapping (m, handle, ! inverted);
    }
    repaint();
}

void MacroButton::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
    {
        juce::TextButton::mouseDown (e);
        return;
    }
    // The button may be deleted before a choice arrives, so the callback checks it first.
    juce::Component::SafePointer<MacroButton> safe (this);
    MenuSeam::montrer (macroMenu(), juce::PopupMenu::Options().withTargetComponent (this), [safe] (int result)
    {
        if (safe != nullptr)
            safe->applyMenuResult (result);
    });
}

void MacroButton::mouseUp (const juce::MouseEvent& e)
{
    // The matching press never reached TextButton, so the release is withheld too and cannot count
    // as a click.
    if (! e.mods.isPopupMenu())
        juce::TextButton::mouseUp (e);
}

void MacroButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    juce::TextButton::paintButton (g, highlighted, down);
    // The state is asked for at each paint, not stored, which is why applyMenuResult ends with a
    // repaint.
    if (MacroManager::get().getMacroForButton (handle) >= 0)
    {
        g.setColour (juce::Colour (0xe600cfff));
        g.fillEllipse ((float) getWidth() - 8.0f, 2.0f, 6.0f, 6.0f);
    }
}
