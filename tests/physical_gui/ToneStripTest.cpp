// The tone strip of the physical pages: its rows are the engine's rows (id, range, default,
// steps) with the strip's tooltip, and every strip cell of the seven model pages says what its
// row says (caption, tooltip), unless the page gives that cell words of its own.
#include "engines/physical/ModelePhysique.h"
#include "engines/physical/PhysiqueParams.h"
#include "support/EditorHarness.h"
#include "ui/bricks/Cellule.h"
#include "ui/bricks/ToneStrip.h"
#include "ui/kit/SliderBinding.h"
#include "ui/physical/PhysiqueEditor.h"
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <map>

using namespace PhysIdx;
namespace ToneStrip = PhysiqueBriques::ToneStrip;

namespace
{
// Both tests work from this list: the first compares these rows with the engine's, the second uses
// it to pick the strip's cells out of a whole page.
constexpr int stripIndices[] = { gain, width, toneWarm, toneNasal, toneAir };

// Walks the component tree depth first, each parent before its children, and appends to `out`
// without clearing it. The pointers are borrowed, so they hold only while the page lives.
void collectCells (juce::Component& c, std::vector<PhysiqueBriques::Cellule*>& out)
{
    // The cast gives null for a component of another type. A cell that is found does not end the
    // walk, since its children are searched as well.
    if (auto* cell = dynamic_cast<PhysiqueBriques::Cellule*> (&c))
        out.push_back (cell);
    for (auto* child : c.getChildren())
        collectCells (*child, out);
}
} // namespace

TEST (ToneStrip, RowsAreTheEnginesRowsWithTheStripsWords)
{
    for (int i : stripIndices)
    {
        const auto& strip = ToneStrip::row (i);
        const auto& engine = PhysiqueParams::desc (i);
        SCOPED_TRACE (engine.id);
        EXPECT_STREQ (strip.id, engine.id);
        EXPECT_STREQ (strip.label, engine.label);
        // Plain equality on floats is meant: the strip has to carry the engine's very numbers, not
        // values computed to be close.
        EXPECT_EQ (strip.minimum, engine.minimum);
        EXPECT_EQ (strip.maximum, engine.maximum);
        EXPECT_EQ (strip.defaultValue, engine.defaultValue);
        EXPECT_EQ (strip.step, engine.step);
        EXPECT_EQ (strip.skew, engine.skew);
    }
    struct Words { int index; const char* caption; const char* tooltip; };
    for (auto w : { Words { toneWarm, "WARM", "Lows, a shelf around 200 Hz (-12..+12 dB)" },
                    Words { toneNasal, "NASAL", "The band around 1.2 kHz: cut it (left) or push it (right)" },
                    Words { toneAir, "AIR", "Highs, a shelf above 5 kHz (-12..+12 dB)" },
                    Words { gain, "GAIN", "" }, Words { width, "WIDTH", "Width" } })
    {
        const auto c = ToneStrip::cell (w.index);
        EXPECT_EQ (c.paramIndex, w.index);
        EXPECT_EQ (c.caption, w.caption);
        EXPECT_EQ (c.tooltip, w.tooltip);
    }
    // Own words replace the tooltip of the cell they name, and of no other.
    const auto tone = ToneStrip::toneCells ({ toneAir, "mine" });
    // Places 0, 1 and 2 are warm, nasal and air in that order, and the checks below rely on it.
    EXPECT_EQ (tone[0].paramIndex, toneWarm);
    EXPECT_EQ (tone[1].paramIndex, toneNasal);
    EXPECT_EQ (tone[2].paramIndex, toneAir);
    // A cell that is not named keeps its row's tooltip. The named one changes its tooltip alone,
    // so its caption is still AIR.
    EXPECT_EQ (tone[0].tooltip, rowTooltip (ToneStrip::row (toneWarm)));
    EXPECT_EQ (tone[2].tooltip, "mine");
    EXPECT_EQ (tone[2].caption, "AIR");
    // Any other index is the engine's own row.
    EXPECT_EQ (&ToneStrip::row (toneBridge), &PhysiqueParams::desc (toneBridge));
}

TEST (ToneStrip, EveryStripCellOfTheModelPagesSaysWhatItsRowSays)
{
    // The check has to come before the harness is built, as the harness opens the real editor.
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::EditorHarness h;
    ASSERT_TRUE (h.editor->getPageOpener().open ("physical"));
    // The tab is looked up only after the page is opened, and asserted because the loop below
    // dereferences it.
    auto* tab = guitest::child<PhysiqueEditor> (*h.editor, "physicalPage");
    ASSERT_NE (tab, nullptr);

    // The cells a page gives words of its own.
    const std::map<std::pair<int, int>, const char*> own = {
        { { piano, width }, "Stereo: low notes to the left, high notes to the right, as the player hears it" },
        { { guitar, width }, "Low strings to the left, high strings to the right; the body opens too" },
        { { objects, width }, "Stereo: A to the left, B to the right" },
        { { objects, toneNasal }, "The nasal band around 1.2 kHz: cut it (left) or push it (right)" },
        { { sax, toneAir }, "Highs, a shelf above 2.5 kHz (-12..+12 dB)" },
    };
    // A slider's name is its model's prefix plus the row id, for example sax_ and toneAir give
    // sax_toneAir. `at` throws for a model with no entry, so a new model needs one here.
    const std::map<int, const char*> prefixes = { { objects, "phys_" }, { epiano, "ep_" },   { sax, "sax_" },
                                                  { piano, "piano_" },  { flute, "flute_" }, { brass, "brass_" },
                                                  { guitar, "gtr_" } };
    for (int m = 0; m < 7; ++m)
    {
        std::vector<PhysiqueBriques::Cellule*> cells;
        collectCells (tab->pageModele (m), cells);
        // Counts cells per parameter. Reading a key that was never counted gives 0, which is what
        // the checks after the loop need for an absent cell.
        std::map<int, int> found;
        for (auto* c : cells)
        {
            // A page holds many other cells; those outside the strip are not held to the row's
            // words.
            if (std::find (std::begin (stripIndices), std::end (stripIndices), c->paramIndex) == std::end (stripIndices))
                continue;
            const auto& row = ToneStrip::row (c->paramIndex);
            SCOPED_TRACE (juce::String (m) + " " + row.id);
            ++found[c->paramIndex];
            EXPECT_EQ (c->caption, rowCaption (row));
            // The key is the model and the parameter together, so the sax page's own AIR text does
            // not excuse another page from the row's tooltip.
            const auto it = own.find ({ m, c->paramIndex });
            const juce::String words = it != own.end() ? juce::String (it->second) : rowTooltip (row);
            const auto tip = c->slider.getTooltip();
            // The slider's tooltip goes on after the words, so only its start is compared.
            if (words.isNotEmpty())
                EXPECT_TRUE (tip.startsWith (words)) << tip;
            else
                EXPECT_EQ (tip, "right-click: LFO, Envelope, Play controls, Macro") << "GAIN shows the right-click end alone";
            EXPECT_EQ (c->slider.getName(), juce::String (prefixes.at (m)) + row.id);
        }
        // Exactly one of each: a missing cell and a doubled one both fail.
        for (int i : { gain, toneWarm, toneNasal, toneAir })
            EXPECT_EQ (found[i], 1) << m << " " << PhysiqueParams::desc (i).id;
        // Only three pages carry WIDTH; on the other four a WIDTH cell is a failure.
        const bool hasWidth = m == piano || m == guitar || m == objects;
        EXPECT_EQ (found[width], hasWidth ? 1 : 0) << m;
    }
}
