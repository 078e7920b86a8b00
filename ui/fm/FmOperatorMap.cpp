/*
 * Draws the algorithm diagram and turns a click on it into an operator choice. Painting and
 * hit-testing pass the same algorithm, drawingArea() and cardOptions() to the FmUI functions, so a
 * change to one of the three reaches both. paint() first asks sceneChanged() whether the kept
 * picture still holds.
 */
#include "ui/fm/FmOperatorMap.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmLecture.h"
#include "ui/fm/FmDessins.h"
#include "ui/fm/FmEditor.h"
#include "ui/style/Palette.h"

namespace
{
FmUI::OptionsAlgo cardOptions (const FmEditor& owner)
{
    const auto& p = owner.engine.params;
    FmUI::OptionsAlgo o;
    o.boxWidth = 92.0f;
    o.boxHeight = 58.0f;
    o.columnPitch = 150.0f;
    o.rowPitch = 104.0f;
    o.outputMargin = 30.0f;
    o.detailed = true;
    o.highlighted = owner.operatorCard.selectedOp;
    o.pressureBright = p.get (FmIdx::pressBright) > 0.001f;
    o.slideToFeedback = FmUI::arrondiLoin (p.get (FmIdx::slideDest)) == 0 && p.get (FmIdx::slideAmt) > 0.001f;
    o.feedbackAmount = p.get (FmIdx::feedback);
    o.params = &p;
    return o;
}
} // namespace

juce::Rectangle<float> FmOperatorMap::drawingArea() const noexcept
{
    // Margins are 24 left, 64 right, 18 above and below: a 600 x 400 component gives 512 x 364 at
    // (24, 18). The clamps stop a tiny component giving a negative size.
    const int w = std::max (std::max (getWidth() - 48, 0) - 40, 0);
    const int h = std::max (getHeight() - 36, 0);
    return { 24.0f, 18.0f, (float) w, (float) h };
}

int FmOperatorMap::operatorAt (juce::Point<float> p) const
{
    if (owner == nullptr)
        return -1;
    const auto geo = FmUI::geometry (owner->currentAlgorithm(), drawingArea(), cardOptions (*owner));
    for (int k = 0; k < 6; ++k)
        if (geo.boxes[k].expanded (4.0f).contains (p))
            return k;
    return -1;
}

void FmOperatorMap::mouseUp (const juce::MouseEvent& e)
{
    const int k = operatorAt (e.position);
    // operatorAt() answers -1 without an owner, so k >= 0 also proves the pointer is set.
    if (k >= 0)
        owner->chooseOperator (k);
}

bool FmOperatorMap::sceneChanged()
{
    scene.begin();
    scene.add (getLocalBounds()).addEditorPalette().add ((juce::int64) (owner != nullptr));
    if (owner != nullptr)
    {
        scene.add (owner->operatorCard.selectedOp);
        // This covers the parameters cardOptions() reads; an option taken from elsewhere needs its
        // own entry.
        for (int i = 0; i < FmParams::nombre; ++i)
            scene.add ((double) owner->engine.params.get (i));
    }
    return scene.changed();
}

void FmOperatorMap::paint (juce::Graphics& g)
{
    picture.draw (g, sceneChanged(), [this] (juce::Graphics& pg)
    {
        FmUI::cadre (pg, getLocalBounds(), SynthUI::INSET.withAlpha ((juce::uint8) 0x80));
        if (owner != nullptr)
            FmUI::dessinerAlgo (pg, owner->currentAlgorithm(), drawingArea(), cardOptions (*owner));
    });
}
