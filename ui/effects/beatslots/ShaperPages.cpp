/*
 * Prepares an effect slot and opens the real Shaper editor on it, so that a page shows the editor
 * over a live effect. build overwrites the type, the enabled switch and the defaults of the
 * chain's first slot, has the chain build its effects, then creates the editor on the result. The
 * demo page goes on to edit the record through the editor's own link.
 */
#include "ui/effects/beatslots/ShaperPages.h"
#include "effects/FxSlotChain.h"
#include "effects/FxSlotParams.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include "effects/beatslots/ShaperFx.h"
#include "ui/effects/beatslots/BsShaperWindow.h"
#include "ui/effects/beatslots/ShaperEditorComp.h"

namespace ShaperPages
{
bool handles (const juce::String& page)
{
    return page == "fx/shaper" || page == "fx/shaper-demo";
}

juce::StringArray names()
{
    return { "fx/shaper", "fx/shaper-demo" };
}

std::unique_ptr<juce::Component> build (const juce::String& page, FxSlotChain& masterChain)
{
    if (! handles (page))
        return nullptr;
    auto& slot = masterChain.slots[0];
    slot.type.store (22 + BeatSlotsFx::Shaper);
    slot.enabled.store (true);
    BeatSlotsFx::applyDefaults (slot);
    masterChain.syncBuiltEffects();
    // The effect pointer is read after syncBuiltEffects, once the chain has caught up with the
    // slot's new type.
    auto editor = BeatSlotsFx::createShaperEditor (slot.bsEffect.load(), BsShaperWindow::aliveTest (slot));
    auto* shaper = dynamic_cast<BeatSlotsFx::ShaperEditorComp*> (editor.get());
    // A null cast also covers an empty editor, which is then returned as it is.
    if (shaper == nullptr || page != "fx/shaper-demo")
        return editor;

    // All demo settings go in one change, so the record is published once. Each curve is written
    // into the division its stage currently uses, together with its point count.
    shaper->link.change ([] (qel::ShaperSettings& s)
    {
        s.stageEnabled[qel::kVol] = true;
        s.stageEnabled[qel::kFlt] = true;
        const int dv = s.stageDivision[qel::kVol], df = s.stageDivision[qel::kFlt];
        s.stages[qel::kVol].pointCount[dv] = BeatSlotsFx::shapePreset (8, s.stages[qel::kVol].curves[dv]);   // Pump
        s.stages[qel::kFlt].pointCount[df] = BeatSlotsFx::shapePreset (2, s.stages[qel::kFlt].curves[df]);   // Ramp up
        const int dr = s.stageDivision[qel::kRpt];
        const int counts[4] = { 1, 2, 4, 8 };
        for (int k = 0; k < 4; ++k)
            s.repeatCounts[dr][k] = counts[k];
    });
    shaper->selectStage (qel::kPch);
    return editor;
}
} // namespace ShaperPages
