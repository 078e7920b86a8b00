#include "ui/effects/FxWindowPages.h"
#include "effects/FxSlotChain.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include "ui/effects/beatslots/BsParamPanel.h"
#include "ui/effects/zavav/ZavAvPages.h"
#include "ui/effects/beatslots/ShaperPages.h"
#include "effects/FxSlotParams.h"

namespace
{
const juce::String slotsPrefix ("fx/slots-");

/** The slot type a "fx/slots-<TYPE>" page names, or -1 when the text is no plain number. */
int slotsType (const juce::String& page)
{
    const auto number = page.fromFirstOccurrenceOf (slotsPrefix, false, false);
    if (number.isEmpty() || ! number.containsOnly ("0123456789") || number.length() > 3)
        return -1;
    return number.getIntValue();
}

/** Beat-slot types with a parameter panel: 23..36 except the Shaper (35), which has its own window. */
bool hasPanel (int type)
{
    return BeatSlotsFx::kindOfType (type) != BeatSlotsFx::None && BeatSlotsFx::kindOfType (type) != BeatSlotsFx::Shaper;
}

/** Slot 1 of the master chain set to a type at its defaults, switched on, its effect built. */
FxSlotParams& prepareSlot (FxSlotChain& masterChain, int type)
{
    auto& slot = masterChain.slots[0];
    slot.type.store (type);
    slot.enabled.store (true);
    BeatSlotsFx::applyDefaults (slot);
    masterChain.syncBuiltEffects();
    return slot;
}
} // namespace

namespace FxWindowPages
{
bool handles (const juce::String& page)
{
    return page.startsWith (slotsPrefix) || ZavAvPages::handles (page) || ShaperPages::handles (page);
}

juce::String check (const juce::String& page)
{
    if (page.startsWith (slotsPrefix) && ! hasPanel (slotsType (page)))
        return page + ": no parameter panel for this type (types 23..34 and 36)";
    return {};
}

juce::StringArray names()
{
    juce::StringArray out;
    for (int type = 23; type <= 36; ++type)
        if (hasPanel (type))
            out.add (slotsPrefix + juce::String (type));
    out.addArray (ZavAvPages::names());
    out.addArray (ShaperPages::names());
    return out;
}

std::unique_ptr<juce::Component> build (const juce::String& page, FxSlotChain& masterChain)
{
    if (ZavAvPages::handles (page))
        return ZavAvPages::build (page, masterChain);
    if (ShaperPages::handles (page))
        return ShaperPages::build (page, masterChain);
    if (! handles (page) || check (page).isNotEmpty())
        return nullptr;
    auto& slot = prepareSlot (masterChain, slotsType (page));
    return std::make_unique<BsParamPanel> (slot, nullptr);
}
} // namespace FxWindowPages
