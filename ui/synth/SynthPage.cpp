/*
 * Joins the synth layer editor, its voice effects, the chain and the preset bar into one page that
 * follows the edited layer. The layer number is read from EditingSide when needed, and a switch
 * reaches the parts through the followers, each of which re-points one part. Preset loads and
 * saves go to the service, from the bar's callbacks as well as from the batch actions. The sub-tab
 * decides which parts are visible and how the area is divided.
 */
#include "ui/synth/SynthPage.h"
#include "instrument/InstrumentService.h"
#include "instrument/EditingSide.h"
#include "instrument/SoundEngines.h"
#include "core/modulation/Macros808.h"
#include "engines/synth/MoogEngine.h"
#include "ui/style/Palette.h"

namespace
{
MoogEngine& editedEngine (OndavellProcessor& p)
{
    // The stored number is clamped to the four layers before it is used as an index, so a stored 7
    // edits the last one.
    return SoundEngines (p).synthLayers[(size_t) juce::jlimit (0, 3, EditingSide (p).editSynthLayer.load())];
}
} // namespace

void SynthPage::colourSubTabs()
{
    // The pair keeps its own background and off text; its lit colours are the look's.
    for (auto& b : subTabButtons)
    {
        b.setColour (juce::TextButton::buttonColourId, DS::BG2);
        b.setColour (juce::TextButton::textColourOffId, DS::TEXT_LO);
    }
}

void SynthPage::restyle()
{
    // The base class restyles first, so the pair's own colours are the last ones set.
    LayerPage::restyle();
    colourSubTabs();
}

// Both editors are bound to the layer edited at this moment; later switches reach them only
// through the followers set below.
SynthPage::SynthPage (OndavellProcessor& p, InstrumentService& s, juce::LookAndFeel& look, juce::Component& c)
    : LayerPage (p, true, look, "SYNTH"),
      synthPage (editedEngine (p)),
      voiceFxPage (editedEngine (p).voiceFx, "SYNTH VOICE FX"),
      processor (p), service (s), chain (c)
{
    colourSubTabs();
    layerBar.presetBar = &synthPresetBar;
    // The editor and the shown preset name change in the same step, so the bar does not keep the
    // previous layer's name.
    followers.synthPage = [this] (int n)
    {
        synthPage.setEngine (SoundEngines (processor).synthLayers[(size_t) n]);
        synthPresetBar.setCurrentName (EditingSide (processor).engineName[(size_t) n]);
    };
    followers.voiceFx = [this] (int n) { voiceFxPage.setParams (SoundEngines (processor).synthLayers[(size_t) n].voiceFx); };

    // The synth presets go through the service, which reads and writes the edited layer.
    synthPresetBar.onLoad = [this] (const juce::File& f) { service.layerPresets().loadSynthPreset (f); };
    synthPresetBar.onSave = [this] (const juce::String& name) { service.layerPresets().saveSynthPreset (name); };
    synthPresetBar.onNameChanged = [this] (const juce::String& name)
    { service.layerPresets().synthPresetRenamed (name); };
    // A new preset has no name yet: the layer's preset name is cleared as for a removed file.
    synthPresetBar.onNew = [this] { service.layerPresets().synthPresetRenamed ({}); };
    // The page follows changes made elsewhere only where the 808 macro block drives the layer.
    synthPage.followEngine = [this] (const MoogEngine& e)
    { return &e == &SoundEngines (processor).synthLayers[0] && EditingSide (processor).macros808.isOnFor (0); };
}

SynthPage::~SynthPage() = default;

void SynthPage::followEditedLayer (int n)
{
    // The loop goes over pointers, so the functions are not copied. The constructor leaves
    // chainEditor empty, which is why each step is tested before the call.
    for (auto* step : { &followers.synthPage, &followers.voiceFx, &followers.chainEditor })
        if (*step)
            (*step) (n);
}

int SynthPage::editedLayer() const
{
    return juce::jlimit (0, 3, EditingSide (processor).editSynthLayer.load());
}

void SynthPage::placeIn (juce::Component& content)
{
    // addChildComponent does not make a component visible, so these stay hidden until showSubTab
    // turns them on. The chain is not added here, as the frame holds it.
    content.addChildComponent (synthPresetBar);
    content.addChildComponent (synthPage);
    content.addChildComponent (voiceFxPage);
    placeFrameIn (content);
}

void SynthPage::refreshFromState()
{
    synthPage.syncFromState();
    voiceFxPage.syncFromParams();
    layerBar.paintBar();
}

void SynthPage::showEditedPresetName()
{
    synthPresetBar.setCurrentName (EditingSide (processor).engineName[(size_t) editedLayer()]);
}

void SynthPage::showSubTab (int n)
{
    // The editor and its voice effects share sub-tab 0; a number other than 0 or 1 hides all
    // three.
    synthPage.setVisible (n == 0);
    voiceFxPage.setVisible (n == 0);
    chain.setVisible (n == 1);
}

void SynthPage::layoutTab (juce::Rectangle<int> area)
{
    if (subTab == 1)
    {
        chain.setBounds (area);
        return;
    }
    // The editor takes up to 622 pixels and the effects up to 130 of what is left. An area 700
    // high gives 622 and 78; one 600 high gives 600 and nothing for the effects.
    synthPage.setBounds (area.removeFromTop (juce::jmin (area.getHeight(), 622)));
    voiceFxPage.setBounds (area.removeFromTop (juce::jmin (area.getHeight(), 130)));
}

void SynthPage::showSubPage (const juce::String& sub)
{
    // "noise" also selects sub-tab 0, since the panel belongs to the layer editor.
    subTab = sub == "fx" ? 1 : 0;
    // The noise panel opens once the page is shown and laid out.
    if (sub == "noise")
        juce::MessageManager::callAsync ([page = juce::Component::SafePointer<SynthEditor> (&synthPage)]
        {
            // The message may run after the page is destroyed; the safe pointer is then null and
            // nothing opens.
            if (page != nullptr)
                page->showNoisePanel();
        });
}

const juce::StringArray& SynthPage::actionNames()
{
    static const juce::StringArray n { "edit-synth-layer", "save-synth-preset", "load-synth-preset" };
    return n;
}

// False means the argument was refused before anything ran. A save or load that ran and failed
// still returns true and puts its reason in error.
bool SynthPage::runOwnAction (const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& error)
{
    if (name == "edit-synth-layer")
    {
        int n = 0;
        if (! actionNumber (name, arg, n, error))
            return false;
        // Actions count layers from 1 and the code from 0: edit-synth-layer:3 switches to index 2.
        layerBar.switchEditLayer (n - 1);
        return true;
    }
    if (arg.trim().isEmpty())
    {
        // The message shows the expected form, such as save-synth-preset:NAME.
        error = name + (name.startsWith ("save") ? ":NAME" : ":FILE");
        return false;
    }
    if (name == "save-synth-preset")
    {
        const auto written = service.layerPresets().saveSynthPreset (arg);
        if (written == juce::File())
            error = "synth preset \"" + arg + "\" not saved";
        else
            out.add ("synth preset: " + written.getFullPathName());
        return true;
    }
    // Whatever was not handled above is taken as a load, so a name added to actionNames needs its
    // own branch before this line.
    const auto result = service.layerPresets().loadSynthPreset (actionFile (arg));
    if (result.failed())
    {
        error = "synth preset not read: " + result.getErrorMessage();
        return true;
    }
    // Read after the load, so it prints the name the layer now carries and not the argument.
    out.add ("synth preset: " + EditingSide (processor).engineName[(size_t) editedLayer()]);
    return true;
}
