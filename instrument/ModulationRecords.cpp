/*
 * Binds three references to the processor's own members, copying nothing.
 */
#include "instrument/ModulationRecords.h"
#include "instrument/PluginProcessor.h"

ModulationRecords::ModulationRecords (OndavellProcessor& p) noexcept
    : modEnvs (p.modEnvs), modLfos (p.modLfos), routeSlots (p.routeSlots)
{
}
