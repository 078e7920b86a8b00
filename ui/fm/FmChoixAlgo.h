#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

class FmEngine;

namespace FmUI
{
/** The algorithm chooser: the 32 algorithms in 8 columns and 4 rows of thumbnails (802 x 408),
    the one in use drawn as chosen; a release on a cell picks it. Thread: message. */
class ChoixAlgo : public juce::Component
{
public:
    ChoixAlgo() = default;

    /** A chooser of 802 x 408 on the engine's algorithm whose choice sets it, shown alone. */
    static std::unique_ptr<ChoixAlgo> forEngine (FmEngine& engine);

    /** The algorithm (1..32) whose cell holds the point, or -1. */
    static int algorithmAt (juce::Point<int> p) noexcept;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    int current = 1;
    std::function<void (int)> onChoice;
    int hovered = -1;
};
} // namespace FmUI
