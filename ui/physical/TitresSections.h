#pragma once
#include "ui/physical/bricks/Carte.h"
#include <utility>
#include <vector>

/** The section captions of a model page: recorded by its layout, painted with the page's
    opacity. Thread: message. */
class TitresSections
{
public:
    void vider() { titres.clear(); }
    void ajouter (const juce::String& titre, int x, int y, int w) { titres.push_back ({ titre, { x, y, w, 20 } }); }
    void peindre (juce::Graphics& g, float alpha) const
    {
        for (const auto& [titre, zone] : titres)
            PhysiqueBriques::groupe (g, zone, titre, alpha);
    }

private:
    std::vector<std::pair<juce::String, juce::Rectangle<int>>> titres;
};
