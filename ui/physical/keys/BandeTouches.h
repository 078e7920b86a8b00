#pragma once
#include "core/events/PollTicker.h"
#include "engines/physical/EditionParTouche.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

class PhysiqueEngine;

namespace PhysiqueBriques
{
/** RESET of the key strip. It keeps the modifiers of the press itself: by the time a click's
    handler runs, the release event no longer carries the right button on every platform. */
class BoutonReset : public juce::TextButton
{
public:
    BoutonReset() : juce::TextButton ("RESET") {}
    void mouseDown (const juce::MouseEvent& e) override
    {
        clearAll = e.mods.isPopupMenu() || e.mods.isCtrlDown();
        juce::TextButton::mouseDown (e);
    }
    /** True when the press was a right-click or a Ctrl-click. */
    bool clearAll = false;
};

/** The key strip of the piano pages: ALL ◀ ▶ FOLLOW, the key TUNE knob, COPY TO and RESET, and
    the chosen key's name (`cleChoisie`). It drives an EditionParTouche; `afterChoice` runs after
    every change of the chosen key and `afterEdit` after every change of the per-key table.
    FOLLOW reads only the engine's published last note. Thread: message. */
class BandeTouches : public juce::Component, private PollTicker::Client
{
public:
    BandeTouches (PhysiqueEngine& engine, EditionParTouche& edition, const juce::String& instrument);
    ~BandeTouches() override;

    /** While FOLLOW is on, chooses the engine's last played key (every 66 ms while showing). */
    void tick();
    /** Buttons, knob and label from the chosen key; writes nothing. */
    void refresh();
    /** Shows the COPY TO menu for the chosen key. */
    void menuCopier();
    void resized() override;
    void paint (juce::Graphics&) override;

    std::function<void()> afterChoice, afterEdit;
    /** The hint while no key is chosen. */
    juce::String allHelp;
    juce::TextButton tous { "ALL" }, previous { juce::CharPointer_UTF8 ("\xe2\x97\x80") },
        next { juce::CharPointer_UTF8 ("\xe2\x96\xb6") }, suivre { "FOLLOW" }, copier { "COPY TO" };
    BoutonReset reset;
    juce::Slider accord;
    juce::Label cle;

private:
    bool frameTick() override;
    PhysiqueEngine& moteur;
    EditionParTouche& edition;
};
} // namespace PhysiqueBriques
