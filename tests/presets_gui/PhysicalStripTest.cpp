// The PHYSICAL tab's layer strip callbacks on the editor: the edited physical layer, the model a
// layer plays (same model, editing moved, models exchanged, a layer without a model) and whether
// a layer is on.
#include "instrument/PhysicalSide.h"
#include "instrument/SoundEngines.h"
#include "support/EditorHarness.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/physical/PhysiqueParams.h"
#include "instrument/operations/PhysicalStrip.h"
#include <gtest/gtest.h>

namespace
{
// Owns a full editor for each test. The helpers build a new PhysicalSide or SoundEngines view for
// each access, so what is written through one view is read back through another, from the
// processor.
struct PhysicalStripTest : ::testing::Test
{
    void SetUp() override
    {
        // Skipping here keeps the test body from running, so the tests can use h without checking
        // it for null.
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        h = std::make_unique<guitest::EditorHarness>();
    }
    void TearDown() override { h = nullptr; }

    OndavellProcessor& p() { return h->processor; }
    OndavellEditor& editor() { return *h->editor; }

    void setModels (std::array<int, 4> models)
    {
        for (size_t i = 0; i < 4; ++i)
            PhysicalSide (p()).layerPhysModel[i] = models[i];
    }
    std::array<int, 4> models()
    {
        std::array<int, 4> m {};
        for (size_t i = 0; i < 4; ++i)
            m[i] = PhysicalSide (p()).layerPhysModel[i].load();
        return m;
    }
    void setOn (int model, bool on) { SoundEngines (p()).physiqueEngines[(size_t) model].params.set (PhysIdx::enabled, on ? 1.0f : 0.0f); }
    // The switch is a float parameter written as 1 or 0, and above 0.5 it reads as on.
    bool on (int model) { return SoundEngines (p()).physiqueEngines[(size_t) model].params.get (PhysIdx::enabled) > 0.5f; }

    std::unique_ptr<guitest::EditorHarness> h;
};

// Turns the four models into a string such as "0,1,2,3", so a failed comparison prints both sides
// readably.
std::string text (const std::array<int, 4>& m)
{
    return std::to_string (m[0]) + "," + std::to_string (m[1]) + "," + std::to_string (m[2]) + "," + std::to_string (m[3]);
}
} // namespace

// The rules: a model no layer plays is simply taken. If another layer plays it and its engine is
// on, editing moves to that layer. If its engine is off, the two layers exchange models and the
// engine of the edited layer's former model is switched off.
TEST_F (PhysicalStripTest, SetModelRulesAsATable)
{
    struct Case
    {
        const char* what;
        std::array<int, 4> before;
        int edited, model;
        bool modelOn;                 // the chosen model's engine before the choice
        std::array<int, 4> after;
        int editedAfter, shownAfter;
        int switchedOff;              // the engine found off afterwards (-1: none changed)
    };
    // Layers count from 0 here. In the "exchanged" row layer 0 gives up model 0 for model 2, which
    // layer 2 was playing: { 0, 1, 2, 3 } becomes { 2, 1, 0, 3 }, engine 0 goes off and engine 2
    // stays off as it was.
    const Case cases[] = {
        { "same model", { 0, 1, 2, 3 }, 1, 1, true, { 0, 1, 2, 3 }, 1, 9, -1 },
        { "a model no layer plays", { 0, 1, 2, 3 }, 0, 5, false, { 5, 1, 2, 3 }, 0, 5, -1 },
        { "played and on: the edit moves", { 0, 1, 2, 3 }, 0, 2, true, { 0, 1, 2, 3 }, 2, 2, -1 },
        { "played and off: exchanged", { 0, 1, 2, 3 }, 0, 2, false, { 2, 1, 0, 3 }, 0, 2, 0 },
        { "layer 1 takes layer 3's model, on", { 4, 1, 6, 3 }, 0, 6, true, { 4, 1, 6, 3 }, 2, 6, -1 },
        { "layer 1 takes layer 3's model, off", { 4, 1, 6, 3 }, 0, 6, false, { 6, 1, 4, 3 }, 0, 6, 4 },
        { "first layer playing it wins", { 0, 5, 2, 5 }, 0, 5, true, { 0, 5, 2, 5 }, 1, 5, -1 },
        { "a -1 layer gets a model", { -1, 1, 2, 3 }, 0, 4, false, { 4, 1, 2, 3 }, 0, 4, -1 },
        { "a -1 layer exchanges, nothing switched off", { -1, 1, 2, 3 }, 0, 2, false, { 2, 1, -1, 3 }, 0, 2, -1 },
        { "a -1 layer, the model on: the edit moves", { -1, 1, 2, 3 }, 0, 3, true, { -1, 1, 2, 3 }, 3, 3, -1 },
        { "a model outside 0..6 is ignored", { 0, 1, 2, 3 }, 0, 7, true, { 0, 1, 2, 3 }, 0, 9, -1 },
    };
    for (const auto& c : cases)
    {
        setModels (c.before);
        for (int m = 0; m < 7; ++m)
            setOn (m, true);
        // The clamp keeps the array index valid for the row that asks for model 7. It sets engine
        // 6 on, which it already was.
        setOn (juce::jlimit (0, 6, c.model), c.modelOn);
        PhysicalSide (p()).physEditLayer = c.edited;
        PhysicalSide (p()).modelShown = 9;   // an impossible value: unchanged when nothing is to change

        PhysicalStrip::setPhysicalLayerModel (p(), c.model);

        EXPECT_EQ (text (models()), text (c.after)) << c.what;
        EXPECT_EQ (PhysicalSide (p()).physEditLayer.load(), c.editedAfter) << c.what;
        EXPECT_EQ (PhysicalSide (p()).modelShown.load(), c.shownAfter) << c.what;
        for (int m = 0; m < 7; ++m)
        {
            // Engines are checked one by one: the switched-off one must be off, the chosen one
            // must keep the state it had before, and the others must still be on.
            const bool expected = m == c.switchedOff ? false : (m == c.model ? c.modelOn : true);
            EXPECT_EQ (on (m), expected) << c.what << ", engine " << m;
        }
    }
}

TEST_F (PhysicalStripTest, EditLayerAndIsLayerOnClampTheLayerAndALayerWithoutModelIsOff)
{
    setModels ({ -1, 1, 2, 5 });
    for (int m = 0; m < 7; ++m)
        setOn (m, true);
    // Layer index 2 plays model 2, so this one engine decides the third expectation below.
    setOn (2, false);

    // Model 0's engine is on, but a layer without a model plays nothing.
    EXPECT_FALSE (PhysicalStrip::isPhysicalLayerOn (p(), 0));
    EXPECT_TRUE (PhysicalStrip::isPhysicalLayerOn (p(), 1));
    EXPECT_FALSE (PhysicalStrip::isPhysicalLayerOn (p(), 2));
    EXPECT_TRUE (PhysicalStrip::isPhysicalLayerOn (p(), 3));
    EXPECT_TRUE (PhysicalStrip::isPhysicalLayerOn (p(), 9));     // clamped to layer 4
    EXPECT_FALSE (PhysicalStrip::isPhysicalLayerOn (p(), -3));   // clamped to layer 1

    // Layer 7 is clamped to index 3, which plays model 5, and the shown model follows. Layer -1 is
    // clamped to index 0, which has no model, so the shown model becomes -1 as well.
    PhysicalStrip::editPhysicalLayer (p(), 7);
    EXPECT_EQ (PhysicalSide (p()).physEditLayer.load(), 3);
    EXPECT_EQ (PhysicalSide (p()).modelShown.load(), 5);
    PhysicalStrip::editPhysicalLayer (p(), -1);
    EXPECT_EQ (PhysicalSide (p()).physEditLayer.load(), 0);
    EXPECT_EQ (PhysicalSide (p()).modelShown.load(), -1);
    PhysicalStrip::editPhysicalLayer (p(), 2);
    EXPECT_EQ (PhysicalSide (p()).physEditLayer.load(), 2);
    EXPECT_EQ (PhysicalSide (p()).modelShown.load(), 2);
}
