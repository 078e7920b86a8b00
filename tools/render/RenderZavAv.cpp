/*
 * Writes command-line equaliser settings into the ProEq of effect slots and designs the
 * linear-phase filters ahead of the render. addBands and fixerGlobal only split and check the
 * text; which names exist is decided by ProEq's own write functions. waitForChain designs for the
 * values it finds, so it belongs after the last change of settings.
 */
#include "tools/render/RenderZavAv.h"
#include "effects/FxSlotChain.h"
#include "effects/types/FxZavAv.h"
#include "effects/FxSlotParams.h"

namespace RenderZavAv
{
bool addBands (FxSlotChain& master, const juce::StringArray& options, juce::String& error)
{
    for (const auto& option : options)
    {
        const auto slotText = option.upToFirstOccurrenceOf (":", false, false).trim();
        const int slot = slotText.getIntValue();
        // The digit test keeps "2x" from being read as slot 2. An empty slot text passes that test
        // but reads as 0, which the lower bound refuses.
        if (! option.contains (":") || ! slotText.containsOnly ("0123456789") || slot < 1 || slot > FxSlotChain::numSlots)
        {
            error = "--zav-band takes SLOT:NAME=VALUE[,...] with SLOT 1.." + juce::String (FxSlotChain::numSlots);
            return false;
        }
        auto& eq = master.slots[(size_t) (slot - 1)].proEq;
        ProEq::Bande* band = nullptr;
        // The first band not in use is taken, so repeated options for one slot fill its bands in
        // order.
        for (auto& b : eq.bandes)
            if (! b.active.load())
            {
                band = &b;
                break;
            }
        if (band == nullptr)
        {
            error = "--zav-band: slot " + juce::String (slot) + " already has " + juce::String (ProEq::nbBandes) + " bands";
            return false;
        }
        // A free band may still hold earlier values, so it is reset before the named settings go
        // in.
        band->remettre();
        // "2:freq=800,gain=3" gives slot 2, index 1, and the items "freq=800" and "gain=3". Empty
        // items, as after a trailing comma, are skipped.
        for (auto item : juce::StringArray::fromTokens (option.fromFirstOccurrenceOf (":", false, false), ",", ""))
        {
            item = item.trim();
            const auto name = item.upToFirstOccurrenceOf ("=", false, false).trim();
            const auto value = item.fromFirstOccurrenceOf ("=", false, false).trim();
            if (item.isEmpty())
                continue;
            // The characters are checked before the conversion because getDoubleValue would read
            // "12abc" as 12.
            if (! item.contains ("=") || value.isEmpty()
                || ! value.containsOnly ("0123456789.-+eE")
                || ! ProEq::ecrireBande (*band, name.toStdString(), value.getDoubleValue()))
            {
                error = "--zav-band: unknown or bad setting '" + item + "'";
                band->remettre();
                return false;
            }
        }
        // The band is switched on last, once all its settings are written; a bad item returns
        // before this line.
        band->active.store (true);
    }
    return true;
}

bool fixerGlobal (FxSlotParams& slot, const juce::String& name, double value)
{
    return ProEq::ecrireGlobal (slot.proEq, name.toStdString(), value);
}

void waitForChain (FxSlotChain& chain)
{
    for (size_t j = 0; j < (size_t) FxSlotChain::numSlots; ++j)
    {
        const auto& p = chain.slots[j];
        if (p.type.load() != (int) FxSlotType::ZavAV || ! p.enabled.load())
            continue;
        // The cast gives null when the slot has no built effect of this class, and the slot is
        // then passed over.
        if (auto* eq = dynamic_cast<FxZavAv*> (chain.dsp[j].latestSlotEffect ((int) FxSlotType::ZavAV)))
            eq->moteur.concevoirPour (p.proEq);
    }
}

juce::String usage()
{
    return "  --zav-band SLOT:NAME=VALUE[,...]  add a band to the Zav AV of master slot SLOT (1..8); names forme,\n"
           "                          freq, gain, q, pente, canal, bypass, dyn, seuil, plage, attaque, relache\n";
}
} // namespace RenderZavAv
