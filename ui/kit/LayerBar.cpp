/*
 * Draws the rows of layer buttons from atomic flags held by the processor, turns clicks into
 * writes to those flags, and places the row on a page. A click on S, M or D stores its flag and
 * repaints the bar; a click on a layer button stores the edited layer, repaints, then calls the
 * page back. Painting goes the other way, from flags to buttons without notification, so the flags
 * stay the single source of truth and the bar can be repainted at any time. The page calls `build`
 * first, and may set the sub-tab, preset bar and selector pointers, which are tested for null at
 * each use.
 */
#include "ui/kit/LayerBar.h"
#include "instrument/EditingSide.h"
#include "instrument/MixerValues.h"
#include "instrument/PhysicalSide.h"
#include "instrument/SoundEngines.h"
#include "engines/fm/FmEngine.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "engines/physical/ModeleCouche.h"
#include "ui/style/LayerColours.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace
{
const juce::Colour soloOn (0xff33cc55), muteOn (0xffcc2222);

void setAlphaIfDifferent (juce::Component& c, float alpha)
{
    // The alpha is kept in 8 bits: compare at that step.
    if (std::abs (c.getAlpha() - alpha) > 0.5f / 255.0f)
        c.setAlpha (alpha);
}

// With a notification the button would run its `onClick`, which stores the flag and paints the bar
// again, from inside the painting itself.
void setToggleQuietly (juce::Button& b, bool on)
{
    if (b.getToggleState() != on)
        b.setToggleState (on, juce::dontSendNotification);
}

// Can be called at each tick: `setColour` triggers a repaint only when the stored colour really
// changes.
void colourFlagButton (juce::TextButton& b, juce::Colour on, juce::Colour textOn, juce::Colour textOff)
{
    b.setColour (juce::TextButton::buttonOnColourId, on);
    b.setColour (juce::TextButton::textColourOnId, textOn);
    b.setColour (juce::TextButton::textColourOffId, textOff);
}
} // namespace

void peindreCouche (int layer, bool hasSound, bool edited, bool solo, bool muted, bool eteinte, bool sounding,
                    juce::TextButton& couche, juce::TextButton& boutonSolo, juce::TextButton& muteButton,
                    juce::TextButton& disableButton)
{
    // A solo that cannot be heard is drawn faded.
    setAlphaIfDifferent (boutonSolo, solo && ! sounding ? 0.45f : 1.0f);

    // `layer` counts from 0 and the label from 1, so layer 0 reads "L1". The dot is given as UTF-8
    // bytes, hence the explicit `CharPointer_UTF8`: a plain `const char*` is taken by
    // `juce::String` as ASCII.
    const juce::String texte = "L" + juce::String (layer + 1)
                               + juce::String (juce::CharPointer_UTF8 (hasSound ? " \xe2\x97\x8f" : " \xe2\x97\x8b"));
    if (couche.getButtonText() != texte)
    {
        couche.setButtonText (texte);
        couche.repaint();
    }
    setToggleQuietly (couche, edited);

    auto& props = couche.getProperties();
    // A missing property reads as false, so without the `contains` test a layer that starts
    // switched on would not get its property written at the first paint.
    if (! props.contains ("eteinte") || (bool) props["eteinte"] != eteinte)
    {
        // Setting a property does not redraw the component, so the repaint has to be asked for.
        props.set ("eteinte", eteinte);
        couche.repaint();
    }

    // The palette is read at every paint, so a style change shows on the next tick.
    colourFlagButton (boutonSolo, soloOn, juce::Colours::white, SynthUI::TEXT_LO);
    colourFlagButton (muteButton, muteOn, juce::Colours::white, SynthUI::TEXT_LO);
    colourFlagButton (disableButton, SynthUI::HANDLE, SynthUI::TEXT_HI, SynthUI::TEXT_LO);

    setToggleQuietly (boutonSolo, solo);
    setToggleQuietly (muteButton, muted);
    setToggleQuietly (disableButton, eteinte);
}

namespace LayerStates
{
bool samplerHasSound (OndavellProcessor& p, int layer)
{
    return SoundEngines (p).samplerLayers[(size_t) layer].hasSoundSource();
}

// Mute and solo are not looked at: a muted layer that is on and has a source still counts as
// sounding, and its solo button keeps full opacity.
bool samplerSounds (OndavellProcessor& p, int layer)
{
    return MixerValues (p).layerActive[(size_t) layer].load() && samplerHasSound (p, layer);
}

bool synthHasSound (OndavellProcessor& p, int layer)
{
    return EditingSide (p).engineName[(size_t) layer].isNotEmpty();
}

// The patch name plays no part here, unlike in `synthHasSound`; the filled dot and the solo's
// fading therefore follow separate conditions.
bool synthSounds (OndavellProcessor& p, int layer)
{
    return MixerValues (p).moogActive[(size_t) layer].load() && SoundEngines (p).synthLayers[(size_t) layer].params.enabled.load();
}

// Returns false at the first layer found sounding. The part's own solo and mute flags are not
// considered, only whether its layers or engine are on.
bool partSilent (OndavellProcessor& p, int part)
{
    switch (part)
    {
        case 0:
            for (int i = 0; i < 4; ++i)
                if (samplerSounds (p, i))
                    return false;
            return true;
        case 1:
            for (int i = 0; i < 4; ++i)
                if (synthSounds (p, i))
                    return false;
            return true;
        case 2:
        {
            const PhysicalSide physical (p);
            for (size_t i = 0; i < 4; ++i)
            {
                // The layer's stored model is turned into an engine index; a negative one means no
                // engine, and must be skipped before it is used as a subscript. Layers that give
                // the same index read the same engine's switch.
                const int m = modeleJoue (physical.layerPhysModel[i].load());
                if (m >= 0 && physical.physiqueEngines[(size_t) m].params.get (PhysIdx::enabled) > 0.5f)
                    return false;
            }
            return true;
        }
        // Part 3, and any other number, is answered by the single FM engine. Its switch is a float
        // parameter, read as on above 0.5.
        default:
            return ! (SoundEngines (p).fmEngine.params.get (FmIdx::enabled) > 0.5f);
    }
}
} // namespace LayerStates

void majSoloMuteParties (OndavellProcessor& processor, std::array<juce::TextButton, 4>& solos,
                         std::array<juce::TextButton, 4>& mutes)
{
    const MixerValues mixer (processor);
    // The order of both tables is the part numbering `partSilent` expects, since the same index
    // serves for both; reorder them together.
    const std::atomic<bool>* solo[4] = { &mixer.samplerPartSolo, &mixer.synthPartSolo, &mixer.physPartSolo,
                                         &mixer.fmPartSolo };
    const std::atomic<bool>* mute[4] = { &mixer.samplerPartMuted, &mixer.synthPartMuted, &mixer.physPartMuted,
                                         &mixer.fmPartMuted };
    for (int i = 0; i < 4; ++i)
    {
        const auto k = (size_t) i;
        const bool s = solo[k]->load();
        setToggleQuietly (solos[k], s);
        setToggleQuietly (mutes[k], mute[k]->load());
        // `partSilent` runs only for a part that is soloed, so the layers of the others are not
        // scanned.
        setAlphaIfDifferent (solos[k], s && LayerStates::partSilent (processor, i) ? 0.45f : 1.0f);
    }
}

LayerBar::LayerBar (OndavellProcessor& p, bool s) : processor (p), synth (s) {}

LayerBar::~LayerBar()
{
    // The buttons only refer to the look given to `build`. JUCE asserts when a LookAndFeel is
    // destroyed while still referred to, so the references are dropped here.
    for (auto* row : { &layerButtons, &soloButtons, &muteButtons, &disableButtons })
        for (auto& button : *row)
            button.setLookAndFeel (nullptr);
}

void LayerBar::build (juce::Component& parent, juce::LookAndFeel& look)
{
    const juce::String prefixe = synth ? "synth" : "sampler";
    const MixerValues mixer (processor);
    for (int i = 0; i < 4; ++i)
    {
        const auto k = (size_t) i;
        auto& couche = layerButtons[k];
        couche.setName (prefixe + "LayerButton" + juce::String (i + 1));
        couche.getProperties().set ("pastilleCouche", true);
        couche.setColour (juce::TextButton::textColourOnId, layerColour (i));
        // The button does not flip itself: its state comes from `paintBar` through the edited
        // layer, so clicking the layer already edited leaves it on.
        couche.setClickingTogglesState (false);
        couche.setTooltip (synth ? "Click to edit this VA synth layer. Right-click to reset it (remove its patch, restore defaults)."
                                 : "Click to edit this layer. Right-click to reset it (remove its SF2, restore defaults).");
        couche.onClick = [this, i] { switchEditLayer (i); };

        struct Role { juce::TextButton* button; const char* name; const char* text; const char* tip; };
        const Role roles[] = { { &soloButtons[k], "SoloButton", "S", "Solo" },
                               { &muteButtons[k], "MuteButton", "M", "Mute" },
                               { &disableButtons[k], "DisableButton", "D", "Disable: the layer stops computing anything" } };
        for (const auto& r : roles)
        {
            // Gives names such as "synthSoloButton1" or "samplerMuteButton4", numbered from 1.
            r.button->setName (prefixe + r.name + juce::String (i + 1));
            r.button->setButtonText (r.text);
            r.button->setTooltip (r.tip);
            // These three do flip themselves, before `onClick` runs, so the callbacks below read
            // the new state from the button.
            r.button->setClickingTogglesState (true);
        }

        auto& solo = soloButtons[k];
        auto& mute = muteButtons[k];
        auto& off = disableButtons[k];
        // The callbacks keep references to these flags and outlive the local `mixer`, so the flags
        // must live outside it.
        auto& soloFlag = synth ? mixer.moogSolo[k] : mixer.layerSolo[k];
        auto& muteFlag = synth ? mixer.moogMuted[k] : mixer.layerMuted[k];
        auto& activeFlag = synth ? mixer.moogActive[k] : mixer.layerActive[k];
        solo.onClick = [this, &solo, &soloFlag] { soloFlag.store (solo.getToggleState()); paintBar(); };
        mute.onClick = [this, &mute, &muteFlag] { muteFlag.store (mute.getToggleState()); paintBar(); };
        // The button shows "disabled" while the flag means "active", so the value is inverted here
        // and again in `paintBar`.
        off.onClick = [this, &off, &activeFlag] { activeFlag.store (! off.getToggleState()); paintBar(); };

        for (auto* button : { &couche, &solo, &mute, &off })
        {
            button->setLookAndFeel (&look);
            parent.addAndMakeVisible (*button);
        }
    }
    // The layer buttons get their text only through painting, so they would be blank until the
    // next one.
    paintBar();
}

void LayerBar::paintBar()
{
    const MixerValues mixer (processor);
    const EditingSide editing (processor);
    // Clamped so that one of the four buttons is shown as edited whatever number is stored.
    const int edited = juce::jlimit (0, 3, synth ? editing.editSynthLayer.load() : editing.editLayer.load());
    for (int i = 0; i < 4; ++i)
    {
        const auto k = (size_t) i;
        // The layer's colour is the current style's: a style change shows within one tick.
        if (layerButtons[k].findColour (juce::TextButton::textColourOnId) != layerColour (i))
            layerButtons[k].setColour (juce::TextButton::textColourOnId, layerColour (i));
        const bool hasSound = synth ? LayerStates::synthHasSound (processor, i) : LayerStates::samplerHasSound (processor, i);
        const bool sounding = synth ? LayerStates::synthSounds (processor, i) : LayerStates::samplerSounds (processor, i);
        const bool solo = synth ? mixer.moogSolo[k].load() : mixer.layerSolo[k].load();
        const bool muted = synth ? mixer.moogMuted[k].load() : mixer.layerMuted[k].load();
        const bool active = synth ? mixer.moogActive[k].load() : mixer.layerActive[k].load();
        peindreCouche (i, hasSound, i == edited, solo, muted, ! active, sounding, layerButtons[k], soloButtons[k],
                       muteButtons[k], disableButtons[k]);
    }

    if (presetSelector != nullptr)
    {
        auto& props = presetSelector->getProperties();
        const juce::String nom = "L" + juce::String (edited + 1);
        // Kept in 64 bits because an opaque ARGB value does not fit a signed 32-bit integer:
        // 0xff33cc55 is 4281584725.
        const juce::int64 couleur = (juce::int64) layerColour (edited).getARGB();
        if (props["morlixSelector"].toString() != nom || ! props.contains ("legendeCouleur")
            || (juce::int64) props["legendeCouleur"] != couleur)
        {
            props.set ("morlixSelector", nom);
            props.set ("legendeCouleur", couleur);
            presetSelector->repaint();
        }
    }
}

// The layer is stored first because `paintBar` reads it back, and the page is told last, when the
// bar already shows the new layer. The callback also runs when n was already the edited layer.
void LayerBar::switchEditLayer (int n)
{
    n = juce::jlimit (0, 3, n);
    const EditingSide editing (processor);
    (synth ? editing.editSynthLayer : editing.editLayer).exchange (n);
    paintBar();
    if (onEditLayer)
        onEditLayer (n);
}

int LayerBar::poserBarreCouches (juce::Rectangle<int> area)
{
    int x = area.getX(), libre = juce::jmax (0, area.getWidth());
    const int y = area.getY() + (area.getHeight() - 26) / 2;
    // Cuts the next piece off the row, no wider than what is left. Once the width is used up the
    // pieces are empty and x stays at the right edge, so nothing is laid past it.
    auto take = [&] (int wanted)
    {
        const int w = juce::jmin (wanted, libre);
        const juce::Rectangle<int> r (x, y, w, 26);
        x += w;
        libre -= w;
        return r;
    };

    for (size_t i = 0; i < 4; ++i)
    {
        take (4);
        const auto r = take (106);
        layerButtons[i].setBounds (r);
        juce::TextButton* sm[3] = { &soloButtons[i], &muteButtons[i], &disableButtons[i] };
        if (r.getWidth() < 4)
        {
            // A button squeezed out of the row takes its S, M and D with it, so that they never
            // lie over the neighbour's own.
            for (auto* c : sm)
                c->setBounds ({});
            continue;
        }
        const int w = r.getWidth();
        const int m = juce::jmin (w - 3, 64);
        // S, M and D are 20 wide at steps of 22, so the group is 64 wide. In a full button of 106
        // it starts at 39 and ends at 103, leaving 3 at the right.
        const int sx = r.getX() + (w - 3) - m - (64 - m) / 2;
        for (int j = 0; j < 3; ++j)
            sm[j]->setBounds (sx + 22 * j, y + 3, 20, 20);
    }
    take (4);
    take (10);
    // 454 from the left edge in a wide enough row: four times 4 + 106, then 4 and 10.
    const int layersEnd = x;

    take (15);
    // The room for the sub-tabs is taken even when there are none, so the preset bar starts at 627
    // either way. The whole row needs 999; with 900 the preset bar gets 273.
    const auto premier = take (92);
    take (4);
    const auto fx = take (52);
    if (subTabs != nullptr)
    {
        (*subTabs)[0].setBounds (premier);
        (*subTabs)[1].setBounds (fx);
    }
    take (10);
    const auto presets = take (372);
    if (presetBar != nullptr)
    {
        presetBar->setBounds (presets);
        presetBar->setVisible (true);
    }
    return layersEnd;
}

// Only the bounds are emptied and visibility is left alone, so the next `poserBarreCouches` is
// enough to bring the row back.
void LayerBar::cacherBarreCouches()
{
    for (auto* row : { &layerButtons, &soloButtons, &muteButtons, &disableButtons })
        for (auto& button : *row)
            button.setBounds ({});
    if (presetBar != nullptr)
        presetBar->setBounds ({});
}

// JUCE takes a component out of its old parent when it is added to another. Bounds are not touched
// and the sub-tab buttons are not moved.
void LayerBar::deplacerBarreCouches (juce::Component& parent)
{
    for (auto* row : { &layerButtons, &soloButtons, &muteButtons, &disableButtons })
        for (auto& button : *row)
            parent.addAndMakeVisible (button);
    if (presetBar != nullptr)
        parent.addAndMakeVisible (*presetBar);
}

juce::Rectangle<int> LayerBar::layoutOverPage (juce::Rectangle<int> area, SynthTabBackdrop& backdrop)
{
    // Read before `removeFromTop`, which moves the top of `area` down.
    const int y = area.getY();
    const auto row = area.removeFromTop (48);
    if (const auto* content = backdrop.getParentComponent())
        backdrop.setBounds (0, y, content->getWidth(), juce::jmax (0, content->getHeight() - y));
    backdrop.bandHeight = 48;
    // The backdrop starts at x 0 of its parent, so an x in the parent's coordinates is also valid
    // inside the backdrop.
    backdrop.dividerX = poserBarreCouches (row);
    backdrop.repaint();
    area.removeFromTop (8);
    return area;
}

juce::Rectangle<int> LayerBar::layoutInHost (juce::Rectangle<int> area)
{
    const auto row = area.removeFromTop (juce::jmin (area.getHeight(), 40));
    area.removeFromTop (juce::jmin (area.getHeight(), 4));
    // No backdrop is passed here, so the returned x is dropped. In a row of 40 the buttons sit 7
    // below the top, against 11 in the row of 48.
    poserBarreCouches (row);
    return area;
}

void LayerBar::hideOverPage (SynthTabBackdrop& backdrop)
{
    backdrop.setBounds ({});
    // `cacherBarreCouches` leaves the sub-tab buttons alone, so they are emptied here.
    if (subTabs != nullptr)
        for (auto& b : *subTabs)
            b.setBounds ({});
    cacherBarreCouches();
}
