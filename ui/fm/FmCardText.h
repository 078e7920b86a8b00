#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <initializer_list>
#include <tuple>

/** The texts the FM page's cards draw: role pills, wrapped notes, runs of styled text and the
    captions of a switch. Stateless. Thread: message. */
namespace FmUI
{
/** The pressure marks' green and the feedback and slide marks' red. */
inline const juce::Colour green { 0xff8fcf9f };
inline const juce::Colour red { 0xffe74c3c };

/** A rounded pill with a dot and a caption: lit (accent, filled dot) or not. */
void pill (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& text, bool lit);
/** `t` fitted into `r` from its top left on at most `lignes` lines. */
void fittedText (juce::Graphics& g, const juce::String& t, juce::Rectangle<int> r, int lignes);
/** Runs of text, each its own font and colour, wrapped by word in `r`. */
void drawRuns (juce::Graphics& g, std::initializer_list<std::tuple<juce::String, juce::Font, juce::Colour>> runs,
               juce::Rectangle<int> r, float lineGap = 0.0f, juce::Justification j = juce::Justification::topLeft);
/** A title above `control` and a short text under it, both centred on it. */
void legende (juce::Graphics& g, juce::Component& control, const juce::String& title, const juce::String& text);
} // namespace FmUI
