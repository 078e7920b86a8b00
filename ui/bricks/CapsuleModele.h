#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace PhysiqueBriques
{
/** The header button that shows the model now played: its icon, short name and "MODEL ▾". The
    owner handles the click (it opens the chooser). Thread: message. */
class CapsuleModele : public juce::Button
{
public:
    explicit CapsuleModele (const juce::String& name) : juce::Button (name) {}
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    /** The model to show; empty shows model 0. */
    std::function<int()> modeleCourant;
};
} // namespace PhysiqueBriques
