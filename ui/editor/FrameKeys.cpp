// The frame's key shortcuts and the component inspector.
#include "ui/editor/FrameKeys.h"
#include "core/events/EditCounter.h"
#include "ui/editor/BankPanels.h"
#include "ui/explorer/NavigateurHote.h"
#include "ui/explorer/PanneauPresets.h"
#include "ui/inspect/ComponentInspector.h"
#include "ui/kit/Page.h"
#include "ui/midi/MidiPageEditor.h"
#include "ui/presetbar/PresetBar.h"

FrameKeys::FrameKeys (Parts p) : parts (p) {}

FrameKeys::~FrameKeys() = default;

bool FrameKeys::keyPressed (const juce::KeyPress& key, Page& shown)
{
    EditCounter::bump();
    const auto mods = key.getModifiers();
    // The key code, not the text: with Ctrl held the text may be a control character.
    const auto letter = juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) key.getKeyCode());
    auto& soundBrowserHost = parts.soundBrowserHost;
    // Escape closes the full-size sound explorer when it is open.
    if (key.isKeyCode (juce::KeyPress::escapeKey) && soundBrowserHost.isVisible())
    {
        if (soundBrowserHost.soundBrowser.fermer)
            soundBrowserHost.soundBrowser.fermer();
        return true;
    }
    // Escape closes the full-window bank panel while it shows.
    if (key == juce::KeyPress::escapeKey && ! mods.isAnyModifierKeyDown() && parts.bankPanels.isBrowserOverlayShown())
    {
        parts.bankPanels.closeFullScreenBrowser();
        return true;
    }
    if (letter == 'i' && mods.isCommandDown() && ! mods.isShiftDown() && ! mods.isAltDown())
    {
        showInspector();
        return true;
    }
    if (letter == 'z' && mods.isCommandDown())
    {
        // While COMPARE is on either key brings the edit back; otherwise undo or redo.
        parts.bar.stepHistory (mods.isShiftDown() ? +1 : -1);
        return true;
    }
    if (letter == 'b' && mods.isCommandDown() && mods.isAltDown())
    {
        if (auto* midi = dynamic_cast<MidiPageEditor*> (&shown))
            // On the MIDI tab it folds or unfolds the takes column.
            midi->setTakesFolded (! midi->takesFolded);
        else
            // Elsewhere it folds or unfolds the presets panel.
            parts.presetsPanel.setPlie (! parts.presetsPanel.isFolded());
        return true;
    }
    return false;
}

void FrameKeys::showInspector()
{
    if (inspector == nullptr)
    {
        juce::Component::SafePointer<juce::Component> alive (&parts.frame);
        inspector = std::make_unique<ComponentInspector> (parts.frame);
        // Only its own close button deletes it, on a later turn of the message loop.
        inspector->onClose = [this, alive]
        {
            juce::MessageManager::callAsync ([this, alive]
            {
                if (alive != nullptr)
                    inspector.reset();
            });
        };
    }
    inspector->montrer();
    inspector->setInspection (true);
}

void FrameKeys::closeInspector()
{
    inspector.reset();
}
