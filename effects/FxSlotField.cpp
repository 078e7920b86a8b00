/*
 * Turns a member pointer into reads, writes, a stored name and a default for one slot scalar.
 * Reads and writes go straight to the atomic in the slot passed in, while the name and default
 * come from one shared slot left at its defaults: the name by matching addresses during a visitor
 * walk, the default by an ordinary read.
 */
#include "effects/FxSlotField.h"
#include "effects/FxSlotParams.h"
#include <juce_core/juce_core.h>

double FxSlotField::read (const FxSlotParams& p) const noexcept
{
    if (real != nullptr) return (double) (p.*real).load();
    if (whole != nullptr) return (double) (p.*whole).load();
    if (flag != nullptr) return (p.*flag).load() ? 1.0 : 0.0;
    if (zavReal != nullptr) return (double) (p.proEq.*zavReal).load();
    return 0.0;
}

void FxSlotField::write (FxSlotParams& p, double value) const noexcept
{
    if (real != nullptr) (p.*real).store ((float) value);
    else if (whole != nullptr) (p.*whole).store (juce::roundToInt (value));
    else if (flag != nullptr) (p.*flag).store (juce::roundToInt (value) != 0);
    else if (zavReal != nullptr) (p.proEq.*zavReal).store ((float) value);
}

namespace
{
/** A slot at its defaults, built on first use and never destroyed (nothing runs at exit). */
const FxSlotParams& freshSlot()
{
    static const FxSlotParams* const slot = new FxSlotParams();
    return *slot;
}
} // namespace

const char* FxSlotField::name() const noexcept
{
    const auto& p = freshSlot();
    const void* target = nullptr;
    if (real != nullptr) target = &(p.*real);
    else if (whole != nullptr) target = &(p.*whole);
    else if (flag != nullptr) target = &(p.*flag);
    else if (zavReal != nullptr) target = &(p.proEq.*zavReal);
    const char* found = "";
    if (target == nullptr)
        return found;
    // Compared as untyped addresses, since the visited fields differ in type.
    FxSlotParams::visitScalars (p, [&] (const char* n, const auto& f, auto, auto, auto) {
        if (static_cast<const void*> (&f) == target)
            found = n;
    });
    ProEq::visiterGlobaux (p.proEq, [&] (const ProEq::Champ& c, const auto& f) {
        if (static_cast<const void*> (&f) == target)
            found = c.nom;
    });
    return found;
}

double FxSlotField::defaultValue() const noexcept
{
    return read (freshSlot());
}
