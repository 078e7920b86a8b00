#pragma once
#include "library/PluginPresetMeta.h"
#include "library/PresetMetaStore.h"
#include <juce_gui_basics/juce_gui_basics.h>

struct SF2Preset;

/** The bank panel's drawing pieces that hold no state: stars, list rows, the SoundFont detail
    strip and the icons no installed font has. Colours are the palette's at the time of the call.
    Thread: message. */
namespace BankPainting
{
/** Five stars in five equal cells: "★" in `filled` up to the rating, "☆" in `empty` after it. */
void drawStars (juce::Graphics&, juce::Rectangle<float> area, int rating, juce::Colour filled, juce::Colour empty, float fontSize);

/** "bank:program" with the program padded to three digits (0:005); the record's numbers when set. */
juce::String bankProgram (const SF2Preset&, const PresetMeta*);

/** A row of the SoundFont list. `playing`: the preset the layer plays (green bar). */
void paintSf2Row (juce::Graphics&, int row, int width, int height, bool selected, bool playing,
                  const SF2Preset&, const PresetMeta*);

/** A row of the My presets list. */
void paintUserRow (juce::Graphics&, int width, int height, bool selected, const juce::File&, const PluginPresetMeta&);

/** The detail strip of the SoundFont page (the last `strip` pixels of `bounds`); null preset:
    "Select a preset". */
void paintSf2Detail (juce::Graphics&, juce::Rectangle<int> bounds, int strip, const SF2Preset*, const PresetMeta*);

/** The column header "NAME", "TYPE", "DESIGNER" above the My presets list. */
void paintUserHeader (juce::Graphics&, juce::Rectangle<int> area);

/** The hero card's content (title, art tile, description, type, designer, chips) in `c`, up to
    the macro caption's top; `file` empty: "Select a preset to see it here.". */
void paintHero (juce::Graphics&, juce::Rectangle<int> c, int chipsBottom, int panelWidth,
                const juce::File& file, const PluginPresetMeta&, const juce::Image& artwork);

/** A text button's colours: off and on fills, off and on texts. */
void setButtonColours (juce::TextButton&, juce::Colour button, juce::Colour on, juce::Colour text, juce::Colour textOn);

/** A magnifying glass in `area` (the search box's icon). */
void drawMagnifier (juce::Graphics&, juce::Rectangle<float> area, juce::Colour);
/** Headphones in `area` (before the sound designer's name). */
void drawHeadphones (juce::Graphics&, juce::Rectangle<float> area, juce::Colour);
} // namespace BankPainting
