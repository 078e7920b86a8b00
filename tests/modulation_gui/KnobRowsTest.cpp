// Every knob of every page against its parameter row: each page is opened in the editor, its
// component tree walked, and every slider it shows checked for its range, its value text with the
// row's unit, its double-click value, its macro id and its modulation target. Each breach names the
// page and the component.
#include "support/GuiTestSupport.h"
#include "support/EditorHarness.h"
#include "ui/editor/PageTable.h"
#include "ui/effects/FxSlotChainEditor.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/modulation/LfoPanel.h"
#include "ui/modulation/ModulatableSlider.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <map>

namespace
{
/** The sliders that are no parameter's knob: two-ended ranges (a matrix cell's) and the editing
    tools of a view (a quantise strength). */
bool notAParameter (const juce::Slider& s)
{
    if (s.isTwoValue() || s.isThreeValue())
        return true;
    static const juce::StringArray names {
        "rangeSlider", "tightAmount",
    };
    for (const juce::Component* c = &s; c != nullptr; c = c->getParentComponent())
        if (names.contains (c->getName()))
            return true;
    return false;
}

/** A readable path of a component under the editor ("synthPage/cutoffKnob"). */
juce::String pathOf (const juce::Component& c, const juce::Component& top)
{
    juce::StringArray parts;
    for (auto* p = &c; p != nullptr && p != &top; p = p->getParentComponent())
        parts.insert (0, p->getName().isNotEmpty() ? p->getName() : juce::String ("<") + typeid (*p).name() + ">");
    return parts.joinIntoString ("/");
}

void collect (juce::Component& c, std::vector<juce::Slider*>& out)
{
    if (! c.isVisible())
        return;
    if (auto* s = dynamic_cast<juce::Slider*> (&c))
        out.push_back (s);
    for (auto* child : c.getChildren())
        collect (*child, out);
}

/** The LFO pages shown, whose division knob shows only with tempo sync on. */
void collectLfoPanels (juce::Component& c, std::vector<LfoPanel*>& out)
{
    if (! c.isVisible())
        return;
    if (auto* p = dynamic_cast<LfoPanel*> (&c))
        out.push_back (p);
    for (auto* child : c.getChildren())
        collectLfoPanels (*child, out);
}

/** The breaches of one slider against the row its binding left on it. */
juce::StringArray breaches (juce::Slider& s)
{
    juce::StringArray out;
    const auto* bound = boundRow (s);
    if (bound == nullptr)
    {
        out.add ("not bound to a row");
        return out;
    }
    const auto& d = bound->desc;
    const double step = bound->wholeSteps ? 1.0 : d.step;
    if (s.getMinimum() != d.minimum || s.getMaximum() != d.maximum || s.getInterval() != step)
        out.add ("range " + juce::String (s.getMinimum()) + ".." + juce::String (s.getMaximum()) + " step "
                 + juce::String (s.getInterval()) + ", row " + juce::String (d.minimum) + ".." + juce::String (d.maximum)
                 + " step " + juce::String (step));
    if (! bound->ownText)
        for (double x : { 0.0, 0.37, 1.0 })
        {
            const double v = s.snapValue (d.minimum + x * d.span(), juce::Slider::notDragging);
            const auto want = rowValueText (d, v, step);
            if (s.getTextFromValue (v) != want)
                out.add ("text \"" + s.getTextFromValue (v) + "\" at " + juce::String (v) + ", row \"" + want + "\"");
        }
    if (s.isDoubleClickReturnEnabled() != bound->reset
        || (bound->reset && s.getDoubleClickReturnValue() != bound->resetValue))
        out.add ("double-click " + (s.isDoubleClickReturnEnabled() ? juce::String (s.getDoubleClickReturnValue()) : juce::String ("none"))
                 + ", row " + (bound->reset ? juce::String (bound->resetValue) : juce::String ("none")));
    if (bound->reset && ! std::isnan (bound->resetValue) && (bound->resetValue < d.minimum || bound->resetValue > d.maximum))
        out.add ("double-click value " + juce::String (bound->resetValue) + " outside the row");
    if (s.getTooltip().isEmpty())
        out.add ("no tooltip");
    if (auto* knob = dynamic_cast<ModulatableSlider*> (&s))
    {
        if (knob->paramId != bound->macroId)
            out.add ("macro id \"" + knob->paramId + "\", row \"" + bound->macroId + "\"");
        if (bound->modulated)
        {
            const auto* t = knob->target;
            if (t == nullptr)
                out.add ("no modulation target");
            else if (std::strcmp (t->name, d.label) != 0 || std::strcmp (t->unit, d.depthUnit()) != 0
                     || t->modMax != (float) d.depthRange() || t->modMin != (float) -d.depthRange())
                out.add ("modulation target " + juce::String::fromUTF8 (t->name) + " " + t->unit + " " + juce::String (t->modMin)
                         + ".." + juce::String (t->modMax) + ", row " + juce::String::fromUTF8 (d.label) + " " + d.depthUnit()
                         + " +-" + juce::String (d.depthRange()));
        }
        else if (knob->target != nullptr)
        {
            out.add ("a modulation target the row does not have");
        }
    }
    return out;
}
} // namespace

TEST (KnobRows, EveryKnobOfEveryPageEqualsItsRow)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::EditorHarness h;
    auto& editor = *h.editor;
    juce::StringArray all;
    int knobs = 0, lfoPages = 0;
    // The pages whose rows write their own value texts: each must show knobs whose text comes
    // from their row's own formatter, so the text check above reaches them.
    std::map<juce::String, int> rowTexts { { "dna", 0 }, { "fm", 0 } };
    for (const auto& page : allPageNames())
    {
        if (! editor.getPageOpener().open (page))
            continue;
        guitest::runFor (30);
        std::vector<juce::Slider*> sliders;
        collect (h.facade(), sliders);
        // Each LFO page shown once more with tempo sync on, for its division knob.
        std::vector<LfoPanel*> lfoPanels;
        collectLfoPanels (h.facade(), lfoPanels);
        lfoPages += (int) lfoPanels.size();
        std::vector<std::pair<LfoPanel*, bool>> syncedBefore;
        for (auto* panel : lfoPanels)
        {
            syncedBefore.emplace_back (panel, panel->data.synced.load());
            panel->data.synced.store (true);
            panel->updateSyncMode();
            collect (panel->syncDivKnob, sliders);
            if (! panel->syncDivKnob.isVisible())
                all.add (page + ": the division knob not shown with tempo sync on");
        }
        for (auto* s : sliders)
        {
            if (notAParameter (*s))
                continue;
            ++knobs;
            if (const auto* bound = boundRow (*s);
                bound != nullptr && ! bound->ownText && bound->desc.text != nullptr && rowTexts.count (page) > 0)
                ++rowTexts[page];
            for (const auto& b : breaches (*s))
                all.addIfNotAlreadyThere (page + ": " + pathOf (*s, h.facade()) + ": " + b);
        }
        for (auto [panel, synced] : syncedBefore)
        {
            panel->data.synced.store (synced);
            panel->updateSyncMode();
        }
    }
    EXPECT_GT (knobs, 100);
    EXPECT_GT (lfoPages, 0) << "no LFO page shown";
    for (const auto& [page, count] : rowTexts)
        EXPECT_GT (count, 0) << "no knob of the " << page << " page printed through its row's own text";

    // The effect rows show the knobs of the type chosen: every type once in the master chain's
    // first slot.
    ASSERT_TRUE (editor.getPageOpener().open ("fx"));
    auto* chain = dynamic_cast<FxSlotChainEditor*> (h.find ("masterFxPage"));
    ASSERT_NE (chain, nullptr);
    auto* row = chain->row (0);
    ASSERT_NE (row, nullptr);
    for (int type = 1; type < 44; ++type)
    {
        row->typeCombo.setSelectedId (type + 1, juce::sendNotificationSync);
        std::vector<juce::Slider*> sliders;
        collect (*row, sliders);
        for (auto* s : sliders)
            if (! notAParameter (*s))
                for (const auto& b : breaches (*s))
                    all.addIfNotAlreadyThere ("fx type " + juce::String (type) + ": " + pathOf (*s, h.facade()) + ": " + b);
    }
    EXPECT_TRUE (all.isEmpty()) << all.size() << " breaches:\n" << all.joinIntoString ("\n");
}
