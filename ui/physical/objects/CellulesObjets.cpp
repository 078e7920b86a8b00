/*
 * Builds knob cells, keeps them alive and refreshes them in bulk. Each builder ends in the first
 * `cellule` overload, which lists the cell in the caller's group and in `toutes`. syncFromParams
 * and setOpacity then walk `toutes`, whatever section a cell belongs to.
 */
#include "ui/physical/objects/CellulesObjets.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/kit/SliderBinding.h"
#include "ui/physical/objects/ObjetUI.h"

CellulesObjets::CellulesObjets (PhysiqueEngine& e, std::function<void (int)> rappel)
    : engine (e), surReglage (std::move (rappel))
{
}

PhysiqueBriques::Cellule* CellulesObjets::cellule (juce::Component& parent, Groupe& groupe, const juce::String& caption,
                                                   int paramIndex, double midValue, const juce::String& tooltip)
{
    // The callback reads `surReglage` through `this` when the knob moves, so this object must stay
    // at its address while its cells live.
    auto cell = std::make_unique<PhysiqueBriques::Cellule> (engine, "phys_", [this] (int i) { surReglage (i); }, caption,
                                                            paramIndex, midValue, tooltip);
    auto* c = cell.get();
    parent.addAndMakeVisible (c);
    groupe.push_back (c);
    toutes.push_back (c);
    // Growing `owned` moves the unique_ptrs, not the cells, so the raw pointers in the groups stay
    // valid.
    owned.push_back (std::move (cell));
    return c;
}

PhysiqueBriques::Cellule* CellulesObjets::cellule (juce::Component& parent, Groupe& groupe,
                                                   const PhysiqueBriques::ToneStrip::Cell& cell)
{
    return cellule (parent, groupe, cell.caption, cell.paramIndex, -1.0, cell.tooltip);
}

void CellulesObjets::cellules (juce::Component& parent, Groupe& groupe, std::initializer_list<Def> defs)
{
    for (const auto& d : defs)
    {
        if (d.caption == nullptr)
        {
            // Here the Def's own midValue and tooltip are ignored.
            const auto& row = PhysiqueParams::desc (d.paramIndex);
            cellule (parent, groupe, rowCaption (row), d.paramIndex, -1.0, rowTooltip (row));
            continue;
        }
        cellule (parent, groupe, d.caption, d.paramIndex, d.midValue, d.tooltip != nullptr ? juce::String (d.tooltip) : juce::String());
    }
}

void CellulesObjets::syncFromParams()
{
    for (auto* c : toutes)
    {
        // Without notification, loading a value cannot come back as a user edit.
        c->slider.setValue (engine.params.get (c->paramIndex), juce::dontSendNotification);
        c->repaint();
    }
}

void CellulesObjets::setOpacity (float alpha)
{
    for (auto* c : toutes)
        ObjetUI::opacite (*c, alpha);
}
