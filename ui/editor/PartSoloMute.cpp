/*
 * Builds the solo and mute buttons of the four parts and keeps them in step with the processor's
 * flags. A click flips a flag, then refresh() updates all eight buttons, so the flags hold the
 * state and the buttons just show it. One index, from 0 for the sampler to 3 for FM, runs through
 * the name, tip, flag and button arrays, and the page table's partAfter uses the same numbers.
 */
#include "ui/editor/PartSoloMute.h"
#include "instrument/MixerValues.h"
#include "ui/kit/LayerBar.h"

PartSoloMute::PartSoloMute (OndavellProcessor& p) : processor (p)
{
    static const char* const parts[4] = { "sampler", "synth", "physical", "fm" };
    static const char* const soloTips[4] = { "Solo the whole sampler (its 4 layers)", "Solo the whole synth (its 4 layers)",
                                             "Solo the whole physical model (its 4 layers)", "Solo FM" };
    static const char* const muteTips[4] = { "Mute the whole sampler (its 4 layers)", "Mute the whole synth (its 4 layers)",
                                             "Mute the whole physical model (its 4 layers)", "Mute FM" };
    const MixerValues mixer (processor);
    std::atomic<bool>* soloFlags[4] = { &mixer.samplerPartSolo, &mixer.synthPartSolo, &mixer.physPartSolo,
                                        &mixer.fmPartSolo };
    std::atomic<bool>* muteFlags[4] = { &mixer.samplerPartMuted, &mixer.synthPartMuted, &mixer.physPartMuted,
                                        &mixer.fmPartMuted };
    for (size_t i = 0; i < 4; ++i)
    {
        auto& s = solos[i];
        auto& m = mutes[i];
        s.setButtonText ("S");
        m.setButtonText ("M");
        s.setName (juce::String (parts[i]) + "SoloButton");
        m.setName (juce::String (parts[i]) + "MuteButton");
        s.setTooltip (soloTips[i]);
        m.setTooltip (muteTips[i]);
        s.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff33cc55));
        m.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffcc2222));
        for (auto* b : { &s, &m })
            b->setColour (juce::TextButton::textColourOnId, juce::Colours::white);
        auto* sf = soloFlags[i];
        auto* mf = muteFlags[i];
        // sf is copied into the callback since the local arrays are gone at click time. The flag,
        // not the button's own toggle state, decides the new value.
        s.onClick = [this, sf] { sf->store (! sf->load()); refresh(); };
        m.onClick = [this, mf] { mf->store (! mf->load()); refresh(); };
    }
}

void PartSoloMute::addTo (juce::Component& parent)
{
    forEachButton ([&parent] (juce::TextButton& b) { parent.addAndMakeVisible (b); });
}

void PartSoloMute::refresh()
{
    majSoloMuteParties (processor, solos, mutes);
}

void PartSoloMute::placePair (int part, juce::Rectangle<int> block, int y)
{
    // Centres the pair: a block 38 wide gives 0, with solo at x + 1 and mute at x + 20; one 30
    // wide gives 4, so solo starts at x - 3 and the pair overhangs each side by 3. part must be 0
    // to 3, so a row's partAfter of -1 must not reach here.
    const int shift = (38 - block.getWidth()) / 2;
    solos[(size_t) part].setBounds (block.getX() + 1 - shift, y, 17, 18);
    mutes[(size_t) part].setBounds (block.getX() + 20 - shift, y, 17, 18);
}

void PartSoloMute::forEachButton (const std::function<void (juce::TextButton&)>& f)
{
    for (size_t i = 0; i < 4; ++i)
    {
        f (solos[i]);
        f (mutes[i]);
    }
}
