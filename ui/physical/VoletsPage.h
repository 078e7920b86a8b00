#pragma once
#include "ui/bricks/BoutonPlus.h"
#include "ui/bricks/Cellule.h"
#include "ui/bricks/Volet.h"
#include <vector>

/** The fold-out panels of a model page: one open at a time, opened by its "more" button under
    the button (or over it near the bottom), kept inside the page; a second click on the button,
    another button or a click on the page background closes it. Thread: message. */
class VoletsPage
{
public:
    explicit VoletsPage (juce::Component& page) : page (page) {}

    /** Adds `volet` hidden to the page with `contenu` inside it (cells 64 x 94 in a row), and
        `plus` visible, its click opening or closing the panel. */
    void build (Matieres::Volet& volet, Matieres::BoutonPlus& plus, const juce::String& aide,
                     const std::vector<PhysiqueBriques::Cellule*>& contenu);
    /** Closes the open panel, if any. */
    void fermer();
    /** Places the open panel again after the page was laid out. */
    void relayout();
    /** Where a panel of size (w, h) opens for the button at `button` in a page of size (W, H). */
    static juce::Rectangle<int> place (juce::Rectangle<int> button, int w, int h, int W, int H) noexcept;
    /** Lights a "more" button's dot; repaints only on change. */
    static void marquer (Matieres::BoutonPlus& b, bool marque);

    Matieres::Volet* openPanel = nullptr;
    Matieres::BoutonPlus* button = nullptr;

private:
    void toggle (Matieres::Volet& volet, Matieres::BoutonPlus& plus);
    juce::Component& page;
};
