/*
 * Sizes the DNA tab's page inside its scroller, places its cards and buttons, and runs the
 * periodic refresh. layoutPage() takes the page size from neededHeight(); resized() then deals
 * that height out from the top down and leaves the rest to the inspector. Both rely on the same
 * height helpers and on listenOnItsOwnRow(), so they agree on where each card goes. tick() drives
 * the sub-panels, repaints on change and decides whether polling goes on.
 */
#include "ui/dna/DNAPanel.h"
#include "engines/dna/DNAEngine.h"
#include "engines/dna/DNAInterpolator.h"
#include "ui/dna/DNARow.h"


// What remains of the inner width after the play card, the 496 px output card and two 10 px gaps
// is what LISTEN would get beside them.
bool DNAPanel::listenOnItsOwnRow (int inner)
{
    return inner - DNALayerCards::playWidth - 10 - 496 - 10 < listenMinimumWidth;
}

// At exactly this height resized() leaves the inspector inspectorMinimumHeight, so a card or gap
// added there must be added here too.
int DNAPanel::neededHeight (int W) const
{
    const int rows = listenOnItsOwnRow (std::max (W - 24, 0)) ? 2 : 1;
    return 12 + 120 + 10 + zonesCardHeight() + 10 + modelCardHeight() + 10 + rows * (cardsRowHeight + 10) + inspectorMinimumHeight + 12;
}

int DNAPanel::zonesCardHeight() const
{
    const auto instrument = grille.instrument;
    const int layers = instrument != nullptr ? std::max ((int) instrument->velocityLayers.size(), 1) : 1;
    // Three velocity layers give 26 * 3 + 146 = 224 px, of which the grid gets 148 once resized()
    // takes off 76.
    return instrument != nullptr ? 26 * layers + 146 : 160;
}

int DNAPanel::modelCardHeight() const
{
    // Rounds up to whole rows of five: 12 knobs make (12 + 4) / 5 = 3 rows, so 42 * 3 + 36 = 162
    // px.
    return 42 * (((int) reglages.potsModele.size() + 4) / 5) + 36;
}

void DNAPanel::layoutPage (juce::Rectangle<int> area)
{
    scroller.setBounds (area);
    const bool scrolls = area.getHeight() < neededHeight (area.getWidth());
    // The scroll bar narrows the page, which can push LISTEN to its own row, so the height is
    // worked out again from w.
    const int w = std::max (area.getWidth() - (scrolls ? scroller.getScrollBarThickness() : 0), 0);
    setSize (w, std::max (area.getHeight(), neededHeight (w)));
}

void DNAPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int inner = std::max (W - 24, 0);
    int y = 12, remaining = std::max (H - 24, 0);
    // Cuts a card off the top of the remaining height and moves y past it. Card and gap are both
    // capped by what remains, so a short page shrinks the lower cards to nothing instead of giving
    // them negative heights.
    auto carte = [&] (int wanted)
    {
        const int h = std::min (remaining, wanted);
        const juce::Rectangle<int> r (12, y, inner, h);
        remaining -= h;
        const int gap = std::min (remaining, 10);
        remaining -= gap;
        y += h + gap;
        return r;
    };
    headerArea = carte (120);
    zonesArea = carte (zonesCardHeight());
    modelArea = carte (modelCardHeight());
    const int h4 = std::min (remaining, cardsRowHeight);
    playArea = { 12, y, std::min (inner, DNALayerCards::playWidth), h4 };
    int gx = std::min (inner - playArea.getWidth(), 10);
    outputArea = { playArea.getRight() + gx, y, std::min (std::max (inner - playArea.getWidth() - gx, 0), 496), h4 };
    if (listenOnItsOwnRow (inner))
    {
        // Too narrow for three cards side by side: LISTEN A/B takes a row of its own.
        y += h4;
        remaining -= h4;
        const int gap = std::min (remaining, 10);
        remaining -= gap;
        y += gap;
        const int h5 = std::min (remaining, cardsRowHeight);
        abArea = { 12, y, inner, h5 };
        remaining -= h5;
        y += h5;
    }
    else
    {
        gx = std::min (std::max (12 + inner - outputArea.getRight(), 0), 10);
        abArea = { outputArea.getRight() + gx, y, std::max (12 + inner - outputArea.getRight() - gx, 0), h4 };
        remaining -= h4;
        y += h4;
    }
    const int gap = std::min (remaining, 10);
    remaining -= gap;
    y += gap;
    inspectorArea = { 12, y, inner, remaining };

    // Header row.
    const int h1 = headerArea.getHeight();
    // Widths and gaps add up to 732 px, so the buttons keep their full size from an inner width of
    // 756; below that the last ones shrink first.
    DNARow::place ({ { &boutonActif, 84, 0 }, { &folders.boutonNouveau, 90, 16 }, { &folders.boutonAjouter, 112, 8 },
                     { &folders.boutonOuvrir, 90, 8 }, { &folders.boutonMontrer, 120, 8 }, { &folders.boutonRelire, 90, 8 },
                     { &folders.boutonVider, 90, 8 } },
                   W - 24, std::min (inner, 780) - 24, headerArea.getY() + 32, juce::jlimit (0, 26, h1 - 32));

    // ZONES row and the grid.
    DNARow::place ({ { &boutonAnalyser, 78, 0 }, { &boutonAnalyserTout, 92, 4 }, { &comparison.boutonComparer, 92, 4 }, { &boutonJouerSample, 84, 12 },
                     { &boutonJouerModele, 84, 4 }, { &boutonArreter, 34, 4 } },
                   W - 20, inner, zonesArea.getY() + 2, std::min (20, zonesArea.getHeight()));
    grille.setBounds (zonesArea.getX() + 14, zonesArea.getY() + 30, std::max (zonesArea.getWidth() - 28, 0),
                      std::max (zonesArea.getHeight() - 76, 0));

    // MODEL row, the curve and the knobs.
    DNARow::place ({ { &reglages.boutonUneCase, 78, 0 }, { &reglages.boutonGlobal, 70, 2 }, { &reglages.boutonSuivre, 70, 2 }, { &calibrationControls.boutonCalibrerTout, 100, 16 },
                     { &calibrationControls.boutonCalibrer, 90, 4 }, { &calibrationControls.boutonStop, 60, 4 }, { &reglages.boutonRemettre, 70, 12 } },
                   W - 20, inner, modelArea.getY() + 2, std::min (20, modelArea.getHeight()));
    const int inner2 = std::max (modelArea.getWidth() - 28, 0);
    // The curve takes the right-hand third, up to 380 px: 900 gives 300, 1200 gives 380. The knobs
    // receive the same p to share the card.
    const int p = std::min (inner2 / 3, 380);
    calibrationControls.courbeScore.setBounds (modelArea.getX() + 14 + inner2 - p, modelArea.getY() + 30, p, std::max (modelArea.getHeight() - 36, 0));
    reglages.placeKnobs (modelArea, p);

    layerCards.placer (playArea, outputArea);

    listenCard.place (abArea);

    inspecteur.setBounds (inspectorArea.getX() + 10, inspectorArea.getY() + 30, std::max (inspectorArea.getWidth() - 20, 0),
                          std::max (inspectorArea.getHeight() - 38, 0));
}

bool DNAPanel::frameTick()
{
    tick();
    return false;
}

void DNAPanel::tick()
{
    const double now = horloge();
    reglages.tick (now);
    listenCard.tick (now);
    const bool loops = moteur.ab.playing.load();
    if (loops)
        repaint (abArea);
    folders.continueClear();
    calibrationControls.tick();
    const auto analysis = moteur.analysis.etat();
    // Folding state, message and errors into one string lets a single comparison decide whether
    // the whole page needs repainting.
    const auto signature = juce::String (analysis.running ? "1" : "0") + analysis.message + analysis.errors.joinIntoString ("|");
    if (signature != analysisSignature)
    {
        analysisSignature = signature;
        repaint();
    }
    majBoutons();
    publishProperties();
    // Hidden means idle, once nothing waits: no pending write, queue, rebuild, loop or job.
    PollTicker::follow (*this, isShowing() || reglages.reglagesModifies || folders.clearPending || ! calibrationControls.fileCalibration.empty() || listenCard.abARefaire || loops || occupe(), 100);
}
