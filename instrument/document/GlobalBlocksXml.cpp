/*
 * Writes and reads the processor's global blocks, one child element of the document root per
 * block. Routes and performance overrides go through small visitors that pair each attribute name
 * with its field; the lambda passed in decides whether the field is stored or loaded, so both
 * directions share one list of names. Reads change the live processor in place, and what a missing
 * element means differs by block: routes stay, tuning and overrides are reset, the 808 block goes
 * off. The tuning and the modulation leave their format to their own helpers.
 */
#include "instrument/document/GlobalBlocksXml.h"
#include "core/modulation/ModAmountsXml.h"
#include "instrument/PluginProcessor.h"
#include "engines/common/ChainModulationXml.h"
#include "core/modulation/GlobalPerformanceRows.h"
#include <algorithm>

namespace GlobalBlocksXml
{
namespace
{
using XmlLecture::Index;

/** The route fields after source, dest and amount, in stored order. */
template <typename Route, typename V>
void visitRouteTail (Route& r, V&& v)
{
    // The third argument is the value when absent and matters only on reading: an element without
    // these four gets both slews at 0 and the range 0 to 1.
    v ("slewRise", r.slewRise, 0.0f);
    v ("slewFall", r.slewFall, 0.0f);
    v ("rangeMin", r.rangeMin, 0.0f);
    v ("rangeMax", r.rangeMax, 1.0f);
}

// Perf deduces to a const type on writing and a mutable one on reading, so one list serves both.
// The third value the visitor receives is the row's default, a double.
template <typename Perf, typename V>
void visitPerfValues (Perf& g, V&& v)
{
    using namespace GlobalPerformanceRows;
    visitRow (v, desc (glide), g.glideMs);
    visitRow (v, desc (tune), g.tuneSemis);
    visitRow (v, desc (fine), g.fineCents);
}

// These strings are prefixes for the ModAmounts helpers, not complete attribute names.
template <typename Perf, typename V>
void visitPerfGroups (Perf& g, V&& v)
{
    v ("glideMod", g.glideMod);
    v ("tuneMod", g.tuneMod);
    v ("fineMod", g.fineMod);
}

// No default is passed, because boolAttribute reads an absent flag as off.
template <typename Perf, typename V>
void visitPerfFlags (Perf& g, V&& v)
{
    v ("enabled", g.enabled);
    v ("mono", g.mono);
    v ("legato", g.legato);
}

bool boolAttribute (const Index& e, const char* name)
{
    const auto* t = e.find (name);
    return t != nullptr && XmlLecture::boolText (*t);
}
} // namespace

void writeRouting (juce::XmlElement& root, const OndavellProcessor& p)
{
    auto& routing = *root.createNewChildElement ("Routing");
    for (int i = 0; i < RoutingMatrix::numRoutes; ++i)
    {
        const auto& r = p.routeSlots[i];
        // The slot number is not stored, so gaps close on reload: routes in slots 0, 3 and 7 come
        // back in 0, 1 and 2. A route that is active but not enabled is still written, with
        // `enabled` 0.
        if (! r.active.load())
            continue;
        auto& e = *routing.createNewChildElement ("Route");
        e.setAttribute ("source", r.source.load());
        e.setAttribute ("dest", r.dest.load());
        XmlLecture::setFloat (e, "amount", r.amount.load());
        e.setAttribute ("enabled", r.enabled.load() ? 1 : 0);
        e.setAttribute ("customCC", r.customCC.load());
        visitRouteTail (r, [&e] (const char* name, const std::atomic<float>& f, float) { XmlLecture::setFloat (e, name, f.load()); });
    }
}

void readRouting (const juce::XmlElement& root, OndavellProcessor& p)
{
    const auto* routing = XmlLecture::firstChild (root, "Routing");
    if (routing == nullptr)
        return;
    // Must finish before the first claim: a slot still active would keep its old route among the
    // document's and leave fewer to claim.
    for (int i = 0; i < RoutingMatrix::numRoutes; ++i)
        p.routeSlots[i].active.store (false);
    for (const auto* c = routing->getFirstChildElement(); c != nullptr; c = c->getNextElement())
    {
        // Text between elements is also a child node and would otherwise use up a slot.
        if (c->isTextElement())
            continue;
        const Index e (*c);
        const int slot = p.routeSlots.claimSlot();
        if (slot < 0)
            break;   // all 16 taken: the rest is ignored
        // Every attribute the writer stores is assigned here, present or not, so nothing of the
        // slot's former route shows through.
        auto& r = p.routeSlots[slot];
        r.source = e.getInt ("source", 0);
        r.dest = e.getInt ("dest", 0);
        r.amount = e.getFiniteFloat ("amount", 0.5f);
        r.enabled = e.getFlag ("enabled", true);
        r.customCC = std::clamp (e.getInt ("customCC", 0), 0, 127);
        visitRouteTail (r, [&e] (const char* name, std::atomic<float>& f, float absent) { f = e.getFiniteFloat (name, absent); });
    }
}

void writeMicrotonal (juce::XmlElement& root, const OndavellProcessor& p)
{
    // The root takes ownership of the released element and deletes it with the tree.
    root.addChildElement (p.tuning.toXml().release());
}

void readMicrotonal (const juce::XmlElement& root, OndavellProcessor& p, juce::StringArray& problems)
{
    auto& t = p.tuning;
    if (const auto* e = XmlLecture::firstChild (root, "Microtonal"))
    {
        if (! t.fromXml (*e))
            problems.add ("The tuning" + (t.displayName.trim().isNotEmpty() ? " \"" + t.displayName.trim() + "\"" : juce::String())
                          + " is not a Scala scale that can be read; equal temperament plays");
    }
    else
    {
        t.enabled = false;
        t.displayName.clear();
        t.sclText.clear();
        t.rootNote = 60;
        t.rootHz = MicrotonalTuning::defaultRootHz;
        t.resetToEqual();
    }
    // Runs after either branch, a failed parse included, since the tuning may have changed in
    // each.
    p.propagateTuning();
}

void writeGlobalPerf (juce::XmlElement& root, const OndavellProcessor& p)
{
    auto& e = *root.createNewChildElement ("GlobalPerf");
    visitPerfFlags (p.globalPerf, [&e] (const char* name, const std::atomic<bool>& f) { e.setAttribute (name, f.load() ? 1 : 0); });
    visitPerfValues (p.globalPerf, [&e] (const char* name, const std::atomic<float>& f, double) { XmlLecture::setFloat (e, name, f.load()); });
    visitPerfGroups (p.globalPerf, [&e] (const char* prefix, const ModAmounts& m) { saveModAmountsIfUsed (&e, prefix, m); });
}

void readGlobalPerf (const juce::XmlElement& root, OndavellProcessor& p)
{
    const auto* element = XmlLecture::firstChild (root, "GlobalPerf");
    if (element == nullptr)
    {
        p.globalPerf.resetToDefaults();
        return;
    }
    const Index e (*element);
    // Flags and values are assigned even when their attribute is absent, so a partial element does
    // not mix with the settings that were there before.
    visitPerfFlags (p.globalPerf, [&e] (const char* name, std::atomic<bool>& f) { f = boolAttribute (e, name); });
    visitPerfValues (p.globalPerf, [&e] (const char* name, std::atomic<float>& f, double absent) { f = e.getFiniteFloat (name, (float) absent); });
    visitPerfGroups (p.globalPerf, [&e] (const char* prefix, ModAmounts& m) { loadModAmounts (e, prefix, m); });
}

void writeModulation (juce::XmlElement& root, const OndavellProcessor& p)
{
    // Raw pointers carry no length, so the sizes of both arrays must agree with what
    // ChainModulationXml goes through.
    ChainModulationXml::writeModulation (&root, p.modEnvs.data(), p.modLfos.data());
}

void readModulation (const juce::XmlElement& root, OndavellProcessor& p)
{
    ChainModulationXml::readModulationDocument (root, p.modEnvs.data(), p.modLfos.data());
}

void writeMacros808 (juce::XmlElement& root, const OndavellProcessor& p)
{
    // The element's presence is itself the stored switch. Values set while the block is off are
    // therefore not saved.
    if (! p.macros808.on.load())
        return;
    auto& e = *root.createNewChildElement ("Macros808");
    for (int k = 0; k < Macros808::numValues; ++k)
        XmlLecture::setFloat (e, Macros808::names[(size_t) k], p.macros808.values[(size_t) k].load());
}

void readMacros808 (const juce::XmlElement& root, OndavellProcessor& p)
{
    const auto* element = XmlLecture::firstChild (root, "Macros808");
    if (element == nullptr)
    {
        p.macros808.on = false;
        return;
    }
    const Index e (*element);
    // The finite check comes before the clamp because std::clamp lets NaN through. A stored 1.7
    // becomes 1, and -0.2 becomes 0. The switch follows the values, so a block that was off does
    // not come on with its old ones.
    for (int k = 0; k < Macros808::numValues; ++k)
        p.macros808.values[(size_t) k] = std::clamp (e.getFiniteFloat (Macros808::names[(size_t) k], 0.0f), 0.0f, 1.0f);
    p.macros808.on = true;
}
} // namespace GlobalBlocksXml
