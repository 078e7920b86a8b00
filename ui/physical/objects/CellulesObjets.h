#pragma once
#include "ui/bricks/Cellule.h"
#include "ui/bricks/ToneStrip.h"
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class PhysiqueEngine;

/** The knob cells of the OBJECTS page's sections, owned here in creation order and listed by
    section. Each cell writes its own parameter, then calls `surReglage` with its index.
    Thread: message. */
class CellulesObjets
{
public:
    using Groupe = std::vector<PhysiqueBriques::Cellule*>;

    CellulesObjets (PhysiqueEngine& engine, std::function<void (int)> surReglage);

    /** Builds a cell on parameter `paramIndex` as a visible child of `parent`, appends it to
        `groupe` and to `toutes`. midValue -1: linear. */
    PhysiqueBriques::Cellule* cellule (juce::Component& parent, Groupe& groupe, const juce::String& caption, int paramIndex,
                                       double midValue, const juce::String& tooltip);
    /** Builds a linear cell of the tone strip (PhysiqueBriques::ToneStrip), as `cellule` does. */
    PhysiqueBriques::Cellule* cellule (juce::Component& parent, Groupe& groupe, const PhysiqueBriques::ToneStrip::Cell& cell);
    /** One cell of a section: caption, parameter, mid value (-1: linear), tooltip. A null
        caption: the cell says what its row says (fromRow). */
    struct Def
    {
        const char* caption;
        int paramIndex;
        double midValue = -1.0;
        const char* tooltip = nullptr;
    };
    /** A cell with its row's page caption, taper and tooltip. */
    static constexpr Def fromRow (int paramIndex) noexcept { return { nullptr, paramIndex }; }
    /** Builds a section's cells in order, as `cellule` does. */
    void cellules (juce::Component& parent, Groupe& groupe, std::initializer_list<Def> defs);

    /** Every cell from its parameter, without notification. */
    void syncFromParams();
    /** Every cell at opacity `alpha` (set only on a change). */
    void setOpacity (float alpha);

    PhysiqueEngine& engine;
    Groupe toutes;

private:
    std::function<void (int)> surReglage;
    std::vector<std::unique_ptr<PhysiqueBriques::Cellule>> owned;
};
