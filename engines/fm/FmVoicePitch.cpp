#include "engines/fm/FmVoicePitch.h"

void FmVoicePitch::start (float niveauRepos) noexcept
{
    enveloppe.valeur = FM::hauteurDeNiveau (niveauRepos);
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
    etapeVue = -1;
}
