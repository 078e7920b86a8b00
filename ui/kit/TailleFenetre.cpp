#include "ui/kit/TailleFenetre.h"
#include "core/settings/PluginSettings.h"
#include <cmath>

namespace
{
constexpr int margeHauteur = 30;
const char* const suffixeTrop = "  (larger than this screen)";

juce::Rectangle<int> zoneDeEcran (juce::Rectangle<int> fenetre, bool aFenetre)
{
    if (auto& factice = TailleFenetre::ecranFactice())
        return factice (aFenetre ? fenetre : juce::Rectangle<int>());
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    if (displays.displays.isEmpty())
        return {};
    if (! aFenetre)
    {
        const auto* main = displays.getPrimaryDisplay();
        return main != nullptr ? main->userArea : juce::Rectangle<int>();
    }
    // The display with the largest overlap; an equal overlap goes to the later display.
    const juce::Displays::Display* choisi = nullptr;
    int meilleure = -1;
    for (const auto& d : displays.displays)
    {
        const auto inter = d.totalArea.getIntersection (fenetre);
        const int aire = inter.getWidth() * inter.getHeight();
        if (aire >= meilleure)
        {
            meilleure = aire;
            choisi = &d;
        }
    }
    return choisi != nullptr ? choisi->userArea : juce::Rectangle<int>();
}
} // namespace

const juce::Array<int>& TailleFenetre::pourcentages()
{
    static const juce::Array<int> liste { 75, 90, 100, 120, 130, 150, 175, 200 };
    return liste;
}

std::vector<TailleFenetre::Abonne>& TailleFenetre::abonnes()
{
    static std::vector<Abonne> liste;
    return liste;
}

void TailleFenetre::desabonner (const void* proprietaire)
{
    auto& liste = abonnes();
    liste.erase (std::remove_if (liste.begin(), liste.end(),
                                 [proprietaire] (const Abonne& a) { return a.proprietaire == proprietaire; }),
                 liste.end());
}

std::function<juce::Rectangle<int> (juce::Rectangle<int>)>& TailleFenetre::ecranFactice()
{
    static std::function<juce::Rectangle<int> (juce::Rectangle<int>)> seam;
    return seam;
}

juce::Rectangle<int> TailleFenetre::zoneUtile (const juce::Component* composant)
{
    if (composant != nullptr && composant->isShowing())
        return zoneDeEcran (composant->getScreenBounds(), true);
    return zoneDeEcran ({}, false);
}

int TailleFenetre::arrondir (float facteur)
{
    static const float candidats[] = { 0.75f, 1.0f, 0.9f, 1.2f, 1.3f, 1.5f, 1.75f, 2.0f };
    float retenu = candidats[0];
    for (const float c : candidats)
        if (std::abs (c - facteur) < std::abs (retenu - facteur))
            retenu = c;
    return juce::roundToInt (retenu * 100.0f);
}

int TailleFenetre::pourcentStocke (const juce::String& contexte, float echelle, int largeurAncienne, int largeurBase)
{
    float f = echelle;
    if (! (f > 0.0f))
    {
        if (largeurAncienne >= 1 && largeurBase > 0)
            f = (float) largeurAncienne / (float) largeurBase;
        else
            f = contexte == "facade" ? 1.3f : 1.0f;
    }
    return arrondir (f);
}

bool TailleFenetre::tient (int pourcent, int largeur, int hauteur, juce::Rectangle<int> zone)
{
    const float s = (float) pourcent / 100.0f;
    return (float) largeur * s <= (float) zone.getWidth()
        && (float) hauteur * s + (float) margeHauteur <= (float) zone.getHeight();
}

int TailleFenetre::pourcentQuiTient (int pourcent, int largeur, int hauteur, juce::Rectangle<int> zone)
{
    if (zone.getWidth() < 1 || zone.getHeight() < 1)
        return pourcent;
    int resultat = 75;
    for (const int p : pourcentages())
        if (p > 75 && p <= pourcent && tient (p, largeur, hauteur, zone))
            resultat = p;
    return resultat;
}

int TailleFenetre::pourcentEffectif (const juce::String& contexte, int largeur, int hauteur, const juce::Component* composant)
{
    const int stocke = pourcentStocke (contexte, PluginSettings::getEchelle (contexte),
                                       PluginSettings::getFenetreLargeur (contexte), largeur);
    return pourcentQuiTient (stocke, largeur, hauteur, zoneUtile (composant));
}

juce::PopupMenu TailleFenetre::menu (const juce::String& contexte, int largeur, int hauteur, const juce::Component* composant)
{
    const auto zone = zoneUtile (composant);
    const float courant = (float) pourcentEffectif (contexte, largeur, hauteur, composant) / 100.0f;
    const bool sansEcran = zone.getWidth() < 1 || zone.getHeight() < 1;
    juce::PopupMenu m;
    for (const int p : pourcentages())
    {
        // 75 % is never tested: always offered, never marked too large.
        const bool ok = p < 76 || sansEcran || tient (p, largeur, hauteur, zone);
        juce::PopupMenu::Item item (juce::String (p) + "%" + (ok || sansEcran ? "" : suffixeTrop));
        item.itemID = -1;
        item.isEnabled = ok;
        item.isTicked = std::abs ((float) p / 100.0f - courant) < 0.001f;
        item.action = [contexte, p] { choisir (contexte, p); };
        m.addItem (std::move (item));
    }
    return m;
}

juce::PopupMenu TailleFenetre::menuNumerote (const juce::String& contexte, int largeur, int hauteur, const juce::Component* composant)
{
    juce::PopupMenu m;
    int id = 1;
    const auto echelles = menu (contexte, largeur, hauteur, composant);
    for (juce::PopupMenu::MenuItemIterator it (echelles); it.next(); ++id)
    {
        auto item = it.getItem();
        item.itemID = id;
        item.action = nullptr;
        m.addItem (item);
    }
    return m;
}

void TailleFenetre::choisirNumero (const juce::String& contexte, int id)
{
    if (juce::isPositiveAndBelow (id - 1, pourcentages().size()))
        choisir (contexte, pourcentages()[id - 1]);
}

void TailleFenetre::choisir (const juce::String& contexte, int pourcent)
{
    PluginSettings::setEchelle (contexte, (float) pourcent / 100.0f);
    const auto copie = abonnes();
    for (const auto& a : copie)
        if (a.action)
            a.action();
}

juce::Rectangle<int> TailleFenetre::rameneDans (juce::Rectangle<int> r, juce::Rectangle<int> u)
{
    if (u.contains (r))
        return r;
    const int x = juce::jlimit (u.getX(), juce::jmax (u.getX(), u.getRight() - r.getWidth()), r.getX());
    const int y = juce::jlimit (u.getY(), juce::jmax (u.getY(), u.getBottom() - r.getHeight()), r.getY());
    return r.withPosition (x, y);
}

void TailleFenetre::ramenerDansEcran (juce::Component* composant)
{
    if (composant == nullptr || ! juce::JUCEApplicationBase::isStandaloneApp())
        return;
    juce::Component::SafePointer<juce::Component> faible (composant);
    auto verifier = [faible]
    {
        if (faible == nullptr)
            return;
        auto* haut = faible->getTopLevelComponent();
        if (haut == nullptr || haut == faible.getComponent() || ! haut->isShowing())
            return;
        const auto r = haut->getBounds();
        const auto u = zoneDeEcran (r, true);
        if (u.isEmpty())
            return;
        const auto cible = rameneDans (r, u);
        if (cible != r)
            haut->setTopLeftPosition (cible.getPosition());
    };
    juce::MessageManager::callAsync (verifier);
    juce::Timer::callAfterDelay (800, verifier);
}
