#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

struct FrontPanelSide;

/** The front panel's tuning switch: "TUNING · <scale> · STANDARD" under the expressions, offered
    only while the current sound's scale deviates by 1 cent or more on notes 36 to 96. It keeps
    what it last read of the tuning (for which sound and which scale text), draws the words and
    says where each can be clicked. Thread: message. */
class FrontTuningSwitch
{
public:
    /** `currentSound` gives the current sound's full path; `onChange` is called when what the
        switch shows changed. */
    FrontTuningSwitch (const FrontPanelSide&, std::function<juce::String()> currentSound, std::function<void()> onChange);

    /** Re-reads whether the sound's tuning is offered (deviates by 1 cent or more on notes 36-96). */
    void relire();
    /** Standard tuning (true) or the sound's scale (false). */
    void basculer (bool tempere);
    bool isOffered() const noexcept { return audible; }
    const juce::String& nom() const noexcept { return scaleName; }

    /** The click zone of the scale word (false) or of "STANDARD" (true). */
    juce::Rectangle<float> wordZone (bool standard) const;
    /** The switch's words, from the left of `respondsBox` (the "RESPONDS TO" box); nothing while it is
        not offered. */
    void dessiner (juce::Graphics&, juce::Rectangle<float> respondsBox) const;

private:
    static juce::Font police();
    static float largeur (const juce::String&);
    juce::String scaleWord() const;

    const FrontPanelSide& processeur;
    std::function<juce::String()> currentSound;
    std::function<void()> onChange;
    juce::String readFor, fileRead, scaleName;
    bool audible = false, actif = false;
};
