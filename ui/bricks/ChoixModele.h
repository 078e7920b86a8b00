#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace PhysiqueBriques
{
/** The model chooser the capsule opens (752 x 344): seven cells of 176 x 136, two rows of four
    and three, each with icon, long name, description and the model's preset count. A release
    on a cell chooses it; hovering repaints only when the hovered cell changes. Thread: message. */
class ChoixModele : public juce::Component
{
public:
    static constexpr int largeur = 752, hauteur = 344, cellCount = 7;

    ChoixModele();

    /** The cell (0..6) under an integer point, or -1 (margins, gaps, title, footer). */
    static int cellAt (juce::Point<int> p) noexcept;
    /** The integer box of cell i. */
    static juce::Rectangle<int> boite (int i) noexcept;
    /** "1 preset", "0 presets", "12 presets". */
    static juce::String presetCountText (int n);
    static const char* longName (int model) noexcept;
    static const char* description (int model) noexcept;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    int modele = 0;
    std::function<int (int)> nombrePresets;
    std::function<void (int)> choisir;
    int survol = -1;
};
} // namespace PhysiqueBriques
