/*
 * Sets the pitch envelope's stage at note start and release, and resets the clock and vibrato
 * phase at note start.
 */
#include "engines/fm/FmVoicePitch.h"

void FmVoicePitch::start (float restLevel) noexcept
{
    enveloppe.valeur = FM::pitchOfLevel (restLevel);
    enveloppe.etape = 0;
    enveloppe.porte = true;
    temps = 0.0f;
    phaseVibrato = 0.0f;
}

void FmVoicePitch::release() noexcept
{
    enveloppe.etape = 3;
    enveloppe.porte = false;
}

void FmVoicePitch::prepare() noexcept
{
    cible = vitesse = 0.0f;
    seenStage = -1;
}
