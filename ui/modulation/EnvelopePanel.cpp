/*
 * Keeps a graph, five knobs and two mode buttons in step with one envelope record. A knob move
 * writes the record through its binding, then repaints the graph; a graph drag changes the record
 * first, then reloads the knobs silently, so neither side sets off the other. Both paths, and a
 * click that switches a mode button on, end in changed(), which calls the owner's onChange if it
 * is set. The record is held by reference and must outlive the panel.
 */
#include "ui/modulation/EnvelopePanel.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace
{
/** The stage captions and the hint: a size that stays at least 9 px however the window scale
    rounds the labels' height. */
constexpr float captionHeight = 10.0f;
} // namespace

EnvelopePanel::EnvelopePanel (ModEnvData& d, int idx) : data (d), graph (&d), index (idx)
{
    static const char* const kLabels[5] = { "ATTACK", "HOLD", "DECAY", "SUSTAIN", "RELEASE" };
    static const char* const suffixes[5] = { "_attack", "_hold", "_decay", "_sustain", "_release" };
    static const char* const names[5] = { "attackKnob", "holdKnob", "decayKnob", "sustainKnob", "releaseKnob" };

    graph.setName ("graph");
    graph.onChange = [this]
    {
        knobsFromData();
        changed();
    };
    addAndMakeVisible (graph);

    // One index runs through the knobs, captions, suffixes and data.ref, so these lists and
    // fields() must keep the same order: attack, hold, decay, sustain, release.
    for (size_t i = 0; i < 5; ++i)
    {
        auto& k = *knobs()[i];
        k.setName (names[i]);
        k.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        k.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 16);
        k.setColour (juce::Slider::rotarySliderFillColourId, DS::ACCENT);
        k.setColour (juce::Slider::rotarySliderOutlineColourId, DS::BG0);
        k.setColour (juce::Slider::thumbColourId, DS::ACCENT);
        k.setColour (juce::Slider::textBoxTextColourId, DS::TEXT_MID);
        k.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        k.setColour (juce::Slider::textBoxBackgroundColourId, DS::BG0);
        // The macro id uses a one-based envelope number: index 0 with i = 2 gives "env1_decay".
        // Assignments are stored under it, so changing a suffix would detach existing ones.
        bindKnob (k, data.ref ((int) i), "env" + juce::String (index + 1) + suffixes[i], [this]
        {
            graph.repaint();
            changed();
        });
        addAndMakeVisible (k);

        auto& l = stageLabels[i];
        l.setText (kLabels[i], juce::dontSendNotification);
        l.setFont (juce::Font (captionHeight, juce::Font::bold));
        l.setColour (juce::Label::textColourId, DS::TEXT_MID);
        l.setJustificationType (juce::Justification::centred);
        addAndMakeVisible (l);
    }

    const std::pair<juce::TextButton*, int> modes[] = { { &freeButton, 0 }, { &retrigButton, 1 } };
    for (const auto& entry : modes)
    {
        auto* const b = entry.first;
        const int mode = entry.second;
        b->setName (mode == 0 ? "freeButton" : "retrigButton");
        // JUCE applies a radio group among the children of one parent, so several panels can share
        // this number without switching each other's buttons.
        b->setRadioGroupId (43);
        b->setClickingTogglesState (true);
        b->setColour (juce::TextButton::buttonColourId, DS::BG2);
        b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff1a2e40));
        b->setColour (juce::TextButton::textColourOffId, DS::TEXT_MID);
        b->setColour (juce::TextButton::textColourOnId, juce::Colour (0xff4cc9f0));
        b->setTooltip (mode == 0 ? "Starts only on a note played when no other is held: notes added on top let it run"
                                 : "Every note restarts the envelope");
        b->onClick = [this, b, m = mode]
        {
            // The radio group also reports the button it switches off.
            if (! b->getToggleState())
                return;
            data.trig.store (m);
            changed();
        };
        addAndMakeVisible (*b);
    }
    (data.trig.load() > 0 ? retrigButton : freeButton).setToggleState (true, juce::dontSendNotification);

    hintLabel.setName ("hintLabel");
    hintLabel.setText ("Drag orange diamonds to shape curves", juce::dontSendNotification);
    hintLabel.setFont (juce::Font (captionHeight));
    hintLabel.setColour (juce::Label::textColourId, DS::TEXT_LO);
    hintLabel.setJustificationType (juce::Justification::centredRight);
    addAndMakeVisible (hintLabel);
}

void EnvelopePanel::knobsFromData()
{
    // Silent on purpose: with notification, a graph drag would write the record back from the
    // knobs and report the same edit again.
    for (size_t i = 0; i < 5; ++i)
        knobs()[i]->setValue (fields()[i]->load(), juce::dontSendNotification);
}

void EnvelopePanel::syncFromData()
{
    knobsFromData();
    (data.trig.load() > 0 ? retrigButton : freeButton).setToggleState (true, juce::dontSendNotification);
    graph.repaint();
}

void EnvelopePanel::resized()
{
    auto area = getLocalBounds().reduced (6, 4);
    const int w = area.getWidth();
    // Rows are cut from the bottom up and the graph takes what is left: a 400 x 300 panel leaves
    // 388 x 292 inside the margins and a graph of 388 x 176. When height runs short, the graph
    // shrinks first.
    auto knobRow = area.removeFromBottom (78);
    auto captionRow = area.removeFromBottom (14);
    auto buttonRow = area.removeFromBottom (20);
    area.removeFromBottom (4);
    graph.setBounds (area);

    freeButton.setBounds (buttonRow.removeFromLeft (62).reduced (1, 0));
    retrigButton.setBounds (buttonRow.removeFromLeft (62).reduced (1, 0));
    hintLabel.setBounds (buttonRow);

    for (size_t c = 0; c < 5; ++c)
    {
        // The last column takes the remainder of the integer division: at w = 388 four columns are
        // 77 px wide and the fifth 80.
        const int cw = c < 4 ? w / 5 : captionRow.getWidth();
        stageLabels[c].setBounds (captionRow.removeFromLeft (cw));
        auto k = knobRow.removeFromLeft (cw);
        knobs()[c]->setBounds (k.getX() + 4, k.getY(), juce::jmax (0, k.getWidth() - 8), k.getHeight());
    }
}
