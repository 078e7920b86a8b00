/*
 * Works out a control's tooltip from what the control carries at that moment: its "aide" property,
 * its parameter, its name, its parent's name and its caption. textFor asks the help rows first and
 * the wildcard table second, and an empty string means that neither knows the control. Table rows
 * can themselves point to a help row, so both paths end in helpLine. Nothing checks the names:
 * renaming a component, its parent or a help key changes or loses the text without an error.
 */
#include "ui/editor/FrameTooltips.h"
#include "ui/front/Aide.h"
#include "ui/kit/ControlTooltips.h"
#include "ui/modulation/ModulatableSlider.h"

namespace FrameTooltips
{
namespace
{
/** A control's text by its name: `match` is a wildcard over "parent/name" (the names the tree
    dump and the batch mode use). In the text, {text} stands for the button's caption and {n}
    for the number that ends the control's name (or its parent's). Where a help row already says
    what the control does, the entry names that row (`helpKey`) and its first line serves, so the
    text is written once. The first match wins. */
struct Entry
{
    // `*` stands for any run of characters, even an empty one, and `?` for exactly one.
    // "bankPanel/star?" therefore takes "star3" but not "star10", and a tenth item of a numbered
    // family would need a row of its own.
    const char* match;
    // Null in the rows made by byHelpRow, where helpKey is set instead.
    const char* text;
    const char* helpKey = nullptr;
};

/** An entry whose text is the first line of the help row `key`. */
constexpr Entry byHelpRow (const char* match, const char* key) { return { match, nullptr, key }; }

const Entry table[] = {
    // The frame: sub-tabs, meters, the performance profile.
    { "content/samplerSubTabSampler", "Shows the sampler layer's page" },
    { "content/synthSubTabSynth", "Shows the synth layer's page" },
    { "content/samplerSubTabFx", "Shows the effect chain of the sampler layer" },
    { "content/synthSubTabFx", "Shows the effect chain of the synth layer" },
    { "content/cpuMeter", "How busy the audio thread is; click for the performance profile" },
    { "content/bandHeaderButton", "Folds or unfolds the band: the amp envelope, or the modulation matrix" },
    { "perfPanel/closeButton", "Closes the performance profile" },
    // The simple view.
    { "macroPanel/expertButton", "Opens the full editor" },
    { "macroPanel/favouriteButton", "Marks this preset as a favourite" },
    { "macroPanel/previousButton", "Loads the previous preset" },
    { "macroPanel/presetNameLabel", "Opens the list of presets" },
    { "navigateur/liste", "Click a sound to load it" },
    { "soundBrowser/liste", "Click a sound to load it" },
    // The bank panel and the full-window browser.
    { "chipFlow/All", "Shows the presets of every type" },
    { "chipFlow/*Fav", "Shows only your favourite presets" },
    { "chipFlow/*", "Shows only the {text} presets" },
    { "bankPanel/clearSearchButton", "Clears the search" },
    { "bankPanel/editInfoButton", "Edits the name, tags and notes of the selected preset" },
    { "bankPanel/favouriteButton", "Marks the selected preset as a favourite" },
    { "bankPanel/previewButton", "Plays a short preview of the selected preset" },
    { "bankPanel/sortButton", "Changes the order of the list" },
    { "bankPanel/star?", "Rates the selected preset {n} of 5 stars" },
    { "browserOverlay/exploreButton", "Opens the sound explorer" },
    { "browserOverlay/ratedButton", "Shows only the presets you rated" },
    // The preset bar's folder settings.
    { "exportSettings/exportRowReset", "Asks for the folder at every export" },
    { "exportSettings/*Reset", "Goes back to the default folder" },
    { "exportSettings/*Choose", "Chooses this folder" },
    // Effect chains.
    { "fxRow*/typeCombo", "Chooses the effect of this slot" },
    // SAMPLER.
    { "samplerPage/fileButton", "Opens, saves and exports samples and SoundFonts" },
    { "samplerPage/addZoneButton", "Adds a zone" },
    { "samplerPage/removeZoneButton", "Removes the selected zone" },
    { "samplerPage/duplicateZoneButton", "Duplicates the selected zone" },
    { "samplerPage/renameButton", "Renames the selected zone" },
    { "samplerPage/previewButton", "Plays the selected zone" },
    { "samplerPage/loopButton", "Loops the sample of the selected zone" },
    { "samplerPage/noteOffButton", "The selected zone plays when its key is released" },
    { "samplerPage/layerModeButton", "LAYER: every matching zone plays together. RR: the zones take turns" },
    byHelpRow ("samplerPage/monoButton", "phys_playMono"),
    { "*/filterButton", "Turns the layer's filter on or off" },
    byHelpRow ("*/lpButton", "phys_outfilter_lp"),
    byHelpRow ("*/hpButton", "phys_outfilter_hp"),
    byHelpRow ("*/bpButton", "phys_outfilter_bp"),
    { "voiceFxPage/driveButton", "Turns the drive on or off" },
    { "mergeDialog/importButton", "Imports the chosen zones" },
    { "mergeDialog/cancelButton", "Closes without importing" },
    // The loop finder.
    { "loopFinder/autoFindButton", "Looks for the smoothest loop points" },
    { "loopFinder/closeButton", "Closes the loop finder" },
    { "loopFinder/dcFixButton", "Removes the sample's DC offset" },
    { "loopFinder/fitButton", "Shows the whole sample" },
    { "loopFinder/normalizeButton", "Raises the sample to full level" },
    { "loopFinder/trimLoopButton", "Cuts the sample after the loop end" },
    { "loopFinder/startStep*", "Moves the loop start by {text} samples" },
    { "loopFinder/endStep*", "Moves the loop end by {text} samples" },
    // SYNTH.
    { "synthPage/onButton", "Turns the synth layer on or off" },
    { "synthPage/osc1WaveButton?", "Oscillator 1 plays the {text} wave" },
    { "synthPage/osc2WaveButton?", "Oscillator 2 plays the {text} wave" },
    { "synthPage/osc2Button", "Turns oscillator 2 on or off" },
    { "synthPage/subButton", "Turns the sub oscillator on or off" },
    { "synthPage/subOctaveBox", "How far below the played note the sub oscillator plays" },
    { "synthPage/subWaveBox", "The wave of the sub oscillator" },
    { "synthPage/prevTable?Button", "Loads the previous wavetable" },
    { "synthPage/nextTable?Button", "Loads the next wavetable" },
    { "synthPage/warpMode?Box", "How the wavetable's frames are bent" },
    { "synthPage/polyBox", "How many voices play at once" },
    byHelpRow ("synthPage/monoButton", "phys_playMono"),
    // The mixer's global performance.
    { "globalPerfPanel/monoButton", "Every layer plays one note at a time" },
    { "globalPerfPanel/legatoButton", "Tied notes glide without a new attack, in every layer" },
    // FM.
    { "fmPage/fmPageTab", "Shows the FM voice" },
    { "fmPage/fxPageTab", "Shows the effect chain of the FM layer" },
    { "fmPage/opCard?", "Shows operator {n}" },
    { "fmPage/*Tab", "Shows the {text} settings" },
    // The physical pages.
    { "*/ep_card_*", "Shows the {text} settings" },
    { "*/piano_card_*", "Shows the {text} settings" },
    { "*/gtr_body_classical", "A classical guitar body: warm and soft" },
    { "*/gtr_body_parlor", "A small parlor body: dry and focused" },
    { "*/gtr_body_dreadnought", "A dreadnought body: loud, with strong lows" },
    { "*/gtr_body_jumbo", "A jumbo body: the biggest and boomiest" },
    // MOD: envelopes and LFOs.
    { "modulationPage/tabENV?", "Shows envelope {n}" },
    { "modulationPage/tabLFO?", "Shows LFO {n}" },
    { "lfoPanel?/wave*", "Draws a {text} wave" },
    { "lfoPanel?/toolPT", "Click to add or move points of the shape" },
    { "lfoPanel?/toolFLAT", "Click to stamp a flat step into the shape" },
    { "lfoPanel?/toolUP", "Click to stamp a rising ramp into the shape" },
    { "lfoPanel?/toolDN", "Click to stamp a falling ramp into the shape" },
    { "lfoPanel?/trigFREE", "The LFO runs on its own, notes never restart it" },
    { "lfoPanel?/trigRETRIG", "Every note restarts the LFO" },
    { "lfoPanel?/trigENV", "Every note plays the shape once, like an envelope" },
    { "lfoPanel?/gridBox", "How many grid steps the points snap to" },
    { "lfoPanel?/syncButton", "Locks the LFO's rate to the tempo" },
    // ARP.
    { "arpPage/latchButton", "Keeps the arpeggio playing after the keys are lifted" },
    { "arpPage/retrigButton", "Starts the pattern again at every new note" },
    { "arpPage/directionButton0", "The steps run forwards" },
    { "arpPage/directionButton1", "The steps run backwards" },
    { "arpPage/directionButton2", "The steps run forwards, then backwards" },
    { "arpPage/directionButton3", "The steps run in a random order" },
    { "arpPage/diceButton", "Fills the steps at random" },
    { "arpPage/clearButton", "Clears every step" },
    { "arpPage/presetsButton", "Loads a stored arpeggio, or saves this one" },
    { "arpPage/patternButton?", "Plays the held notes in the order {text}" },
    { "arpPage/octaveButton?", "The arpeggio spans {text} octave(s)" },
    { "arpPage/scaleList", "Keeps the notes in this scale" },
    { "arpPage/syncButton", "Locks the arpeggio's rate to the tempo" },
    { "arpPage/divisionList", "The length of one step while SYNC is on" },
    { "arpPage/seqButton", "The note sequence shapes every step" },
    // FRACTAL.
    { "fractalPage/sceneButton*", "Shows the {text} scene" },
    { "fractalPage/clearButton", "Clears the painting" },
    // MIDI.
    { "midiPage/fileButton", "New, open, import and export songs" },
    { "midiPage/saveButton", "Saves the song" },
    { "midiPage/countInBox", "How many bars are counted in before recording" },
    // Last, by name alone: the preset bars of the frame, the layers and the engines.
    { "*/nameButton", "Opens the list of presets" },
    { "*/prevButton", "Loads the previous preset" },
    { "*/nextButton", "Loads the next preset" },
    { "*/saveButton", "Saves the current sound as a preset" },
};

/** The first line of the help row `key`; empty when there is none. */
juce::String helpLine (const juce::String& key)
{
    // The lookup can find nothing; an unknown key then gives an empty text, not an error.
    const auto* row = Aide::chercher (key);
    return row != nullptr ? row->ligne1 : juce::String();
}

/** The number that ends a name ("star3", "macroKnob2"), else its parent's; empty when none. */
juce::String trailingNumber (const juce::Component& c)
{
    // The climb does not stop at the parent: it goes on through the ancestors until a name ends in
    // digits. The control's own number comes first, so "opCard2" gives "2" whatever the panel
    // around it is called.
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
    {
        const auto name = p->getName();
        // Trimming the digits leaves the length of the stem, and the substring from there is the
        // number: "star3" has the stem "star", length 4, which leaves "3". All the final digits
        // are kept, so a name ending in 12 gives "12".
        const auto digits = name.substring (name.trimCharactersAtEnd ("0123456789").length());
        if (digits.isNotEmpty())
            return digits;
    }
    return {};
}

juce::String fromTable (const juce::Component& c)
{
    const auto* parent = c.getParentComponent();
    const auto key = (parent != nullptr ? parent->getName() : juce::String()) + "/" + c.getName();
    for (const auto& e : table)
        if (key.matchesWildcard (e.match, false))
        {
            // helpKey decides the source, because `text` is null whenever it is set. If its help
            // row is missing the result is empty, and the search still ends here without trying
            // later rows.
            auto text = e.helpKey != nullptr ? helpLine (e.helpKey) : juce::String::fromUTF8 (e.text);
            // Only a button has a caption to put in; on any other control {text} would stay in the
            // tooltip as written, so rows using it must match buttons alone. A
            // "loopFinder/startStep*" button captioned "+10" reads "Moves the loop start by +10
            // samples".
            if (auto* b = dynamic_cast<const juce::Button*> (&c))
                text = text.replace ("{text}", b->getButtonText().trim());
            // "modulationPage/tabENV2" becomes "Shows envelope 2". When no name up the tree ends
            // in a digit, {n} is replaced by nothing.
            return text.replace ("{n}", trailingNumber (c));
        }
    return {};
}

/** The help row of a control: its "aide" key, else its knob's parameter; the first line only. */
juce::String fromHelpRow (const juce::Component& c)
{
    // A property that is not set reads as an empty string. One that is set shuts out the knob's
    // parameter even if its key finds no help row; the control then goes on to the table.
    auto key = c.getProperties()["aide"].toString();
    if (key.isEmpty())
        if (auto* knob = dynamic_cast<const ModulatableSlider*> (&c))
            key = knob->paramId;
    return key.isEmpty() ? juce::String() : helpLine (key);
}
} // namespace

juce::String textFor (juce::Component& c)
{
    // The test is on the text and not on the key, so a key without a help row, or a row whose
    // first line is empty, still leaves the table its chance. A help row that has text wins over a
    // table row matching the same control.
    if (auto text = fromHelpRow (c); text.isNotEmpty())
        return text;
    return fromTable (c);
}

// Call it once the controls under `root` have their names, parents and captions, since textFor
// reads them as they are when it is called.
void fill (juce::Component& root)
{
    ControlTooltips::fill (root, textFor);
}
} // namespace FrameTooltips
