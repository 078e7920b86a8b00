#pragma once
#include "ui/bricks/Cellule.h"
#include <functional>

class PhysiqueEngine;
namespace Physique { struct TableCapturee; }
namespace Matieres { class CarteMatiere; }

/** The partial row of a recorded (CAPTURE) object's card: ALL, the previous and next partial, the
    read-out, MUTE, KEY and FIXED PITCH, laid over the card's material map. The selected partial
    is the map's own: a click on a partial in the map and the row's buttons move the same
    selection. While a partial is selected the card's LEVEL, RING and FINE cells edit that partial
    (level in dB, ring factor, tune in cents) instead of the object; ALL goes back to the whole
    object. Not a component: its controls are children of the card's parent. Thread: message. */
class RangeePartiels : public juce::MouseListener
{
public:
    /** Binds the row to object `objet` (0 = A, 1 = B), the card's map (whose selection it shares)
        and its LEVEL, RING and FINE cells; `surChange` runs after every change the row made. */
    RangeePartiels (PhysiqueEngine& engine, int objet, juce::Component& parent, Matieres::CarteMatiere& carte,
                    PhysiqueBriques::Cellule& niveau, PhysiqueBriques::Cellule& anneau, PhysiqueBriques::Cellule& fin,
                    std::function<void()> surChange);
    ~RangeePartiels() override;

    /** Whole-object or single-partial editing from the selected partial, the recording and the
        card's mode; `alpha` is the card's opacity, `autres` the cells dimmed while a partial is
        selected. Writes nothing. */
    void modePartiel (bool modeCapture, float alpha, const std::vector<PhysiqueBriques::Cellule*>& autres);
    /** Shows or hides the row; lays it out over the map's bounds `carte`: the buttons and the
        read-out along its top, FIXED PITCH in its lower right corner. */
    void montrer (bool oui);
    void placer (juce::Rectangle<int> carte);
    /** FIXED PITCH from its parameter (no notification). */
    void refreshFixedHeight();

    /** The object's published soft recording, or null. */
    const Physique::TableCapturee* table() const;

    Matieres::CarteMatiere& carte;
    /** The partial selected, -1 for the whole object: the map's selection. */
    int& partielChoisi;
    juce::TextButton tout { "ALL" }, precedent, suivant, muet { "MUTE" }, cle { "KEY" }, hauteurFixe { "FIXED PITCH" };
    juce::Label etiquettePartiel;

    /** A right-click on ALL offers to put every partial back as recorded. */
    void mouseUp (const juce::MouseEvent&) override;

private:
    enum class Edit { niveau, anneau, accord };
    void filtrer (PhysiqueBriques::Cellule& c, Edit r);
    void rafraichir();
    void marquer();

    PhysiqueEngine& engine;
    const int objet;
    PhysiqueBriques::Cellule &niveau, &anneau, &fin;
    std::function<void()> surChange;
    bool enMaj = false, modeCapture = false;
    /** The partial the cells were last set up for (-1 the whole object, -2 not yet). */
    int appliedPartial = -2;
    float alpha = 1.0f;
    std::vector<PhysiqueBriques::Cellule*> autres;
};
