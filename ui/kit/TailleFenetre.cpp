/*
 * Turns a stored window scale into one the display can hold, and offers the listed scales as a
 * menu. pourcentEffectif snaps the setting to the list, then lowers it against the display's user
 * area; the lowered value is not stored. A menu pick goes through choisir, which stores the
 * percentage before calling the subscribers, so an action that reads the setting gets the new one.
 * The subscriber list and the screen seam are statics shared by all callers. ramenerDansEcran
 * changes a window's position, not its scale.
 */
#include "ui/kit/TailleFenetre.h"
#include "core/settings/PluginSettings.h"
#include <cmath>

namespace
{
// Added to the scaled height in fits; it does not grow with the scale.
constexpr int heightMargin = 30;
const char* const tooLargeSuffix = "  (larger than this screen)";

juce::Rectangle<int> screenArea (juce::Rectangle<int> window, bool hasWindow)
{
    if (auto& fake = TailleFenetre::fakeScreen())
        return fake (hasWindow ? window : juce::Rectangle<int>());
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    if (displays.displays.isEmpty())
        return {};
    if (! hasWindow)
    {
        const auto* main = displays.getPrimaryDisplay();
        return main != nullptr ? main->userArea : juce::Rectangle<int>();
    }
    // The display with the largest overlap; an equal overlap goes to the later display.
    const juce::Displays::Display* choisi = nullptr;
    // Starting below zero lets an overlap of 0 count, so a window lying outside every display
    // still gets one, the last in the list.
    int best = -1;
    for (const auto& d : displays.displays)
    {
        const auto inter = d.totalArea.getIntersection (window);
        const int overlap = inter.getWidth() * inter.getHeight();
        if (overlap >= best)
        {
            best = overlap;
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

std::function<juce::Rectangle<int> (juce::Rectangle<int>)>& TailleFenetre::fakeScreen()
{
    static std::function<juce::Rectangle<int> (juce::Rectangle<int>)> seam;
    return seam;
}

juce::Rectangle<int> TailleFenetre::zoneUtile (const juce::Component* component)
{
    if (component != nullptr && component->isShowing())
        return screenArea (component->getScreenBounds(), true);
    return screenArea ({}, false);
}

int TailleFenetre::nearestListed (float factor)
{
    // The order matters: the strict comparison below keeps the first of equals, so 0.95, halfway
    // between 0.9 and 1.0, gives 100 because 1.0 comes earlier.
    static const float candidates[] = { 0.75f, 1.0f, 0.9f, 1.2f, 1.3f, 1.5f, 1.75f, 2.0f };
    float kept = candidates[0];
    for (const float c : candidates)
        if (std::abs (c - factor) < std::abs (kept - factor))
            kept = c;
    return juce::roundToInt (kept * 100.0f);
}

int TailleFenetre::storedPercent (const juce::String& contexte, float echelle, int oldWidth, int baseWidth)
{
    float f = echelle;
    // Written as a negation so that NaN also takes the fallback. An old width of 1152 over a base
    // of 768 gives 1.5, hence 150.
    if (! (f > 0.0f))
    {
        if (oldWidth >= 1 && baseWidth > 0)
            f = (float) oldWidth / (float) baseWidth;
        else
            f = contexte == "facade" ? 1.3f : 1.0f;
    }
    return nearestListed (f);
}

bool TailleFenetre::fits (int percent, int largeur, int hauteur, juce::Rectangle<int> zone)
{
    // A base of 768 x 614 at 130 % needs 998.4 x 828.2, margin included, and fits an area of 1280
    // x 900; at 150 % it needs 1152 x 951 and does not.
    const float s = (float) percent / 100.0f;
    return (float) largeur * s <= (float) zone.getWidth()
        && (float) hauteur * s + (float) heightMargin <= (float) zone.getHeight();
}

int TailleFenetre::largestThatFits (int percent, int largeur, int hauteur, juce::Rectangle<int> zone)
{
    if (zone.getWidth() < 1 || zone.getHeight() < 1)
        return percent;
    // 75 is the floor, returned even when it does not fit either. The list ascends, so the last
    // match is the largest: with 150 asked for 768 x 614 in an area of 1280 x 900, the result is
    // 130.
    int result = 75;
    for (const int p : pourcentages())
        if (p > 75 && p <= percent && fits (p, largeur, hauteur, zone))
            result = p;
    return result;
}

int TailleFenetre::pourcentEffectif (const juce::String& contexte, int largeur, int hauteur, const juce::Component* component)
{
    const int stored = storedPercent (contexte, PluginSettings::getEchelle (contexte),
                                       PluginSettings::getFenetreLargeur (contexte), largeur);
    return largestThatFits (stored, largeur, hauteur, zoneUtile (component));
}

juce::PopupMenu TailleFenetre::menu (const juce::String& contexte, int largeur, int hauteur, const juce::Component* component)
{
    const auto zone = zoneUtile (component);
    // The tick follows the scale in force, which can be lower than the stored one on a small
    // display.
    const float courant = (float) pourcentEffectif (contexte, largeur, hauteur, component) / 100.0f;
    const bool noScreen = zone.getWidth() < 1 || zone.getHeight() < 1;
    juce::PopupMenu m;
    for (const int p : pourcentages())
    {
        // 75 % is never tested: always offered, never marked too large.
        const bool ok = p < 76 || noScreen || fits (p, largeur, hauteur, zone);
        juce::PopupMenu::Item item (juce::String (p) + "%" + (ok || noScreen ? "" : tooLargeSuffix));
        // PopupMenu keeps 0 for "nothing chosen", so the id must be something else; the action
        // does the work here.
        item.itemID = -1;
        item.isEnabled = ok;
        item.isTicked = std::abs ((float) p / 100.0f - courant) < 0.001f;
        item.action = [contexte, p] { choisir (contexte, p); };
        m.addItem (std::move (item));
    }
    return m;
}

juce::PopupMenu TailleFenetre::numberedMenu (const juce::String& contexte, int largeur, int hauteur, const juce::Component* component)
{
    juce::PopupMenu m;
    int id = 1;
    const auto scales = menu (contexte, largeur, hauteur, component);
    for (juce::PopupMenu::MenuItemIterator it (scales); it.next(); ++id)
    {
        auto item = it.getItem();
        // Ids follow the order of pourcentages(), which chooseNumbered relies on when it indexes
        // the list: id 4 is 120 %.
        item.itemID = id;
        item.action = nullptr;
        m.addItem (item);
    }
    return m;
}

void TailleFenetre::chooseNumbered (const juce::String& contexte, int id)
{
    // A dismissed menu returns 0, which becomes -1 here and is refused.
    if (juce::isPositiveAndBelow (id - 1, pourcentages().size()))
        choisir (contexte, pourcentages()[id - 1]);
}

void TailleFenetre::choisir (const juce::String& contexte, int percent)
{
    PluginSettings::setEchelle (contexte, (float) percent / 100.0f);
    const auto copy = abonnes();
    for (const auto& a : copy)
        if (a.action)
            a.action();
}

juce::Rectangle<int> TailleFenetre::pulledInto (juce::Rectangle<int> r, juce::Rectangle<int> u)
{
    if (u.contains (r))
        return r;
    // The inner jmax keeps the upper limit from falling below the lower one when the window is
    // larger than the area; the window then sits at the left or top edge. In an area from 0 to
    // 1280, a window 1000 wide at x = 500 moves to 280.
    const int x = juce::jlimit (u.getX(), juce::jmax (u.getX(), u.getRight() - r.getWidth()), r.getX());
    const int y = juce::jlimit (u.getY(), juce::jmax (u.getY(), u.getBottom() - r.getHeight()), r.getY());
    return r.withPosition (x, y);
}

void TailleFenetre::ramenerDansEcran (juce::Component* component)
{
    if (component == nullptr || ! juce::JUCEApplicationBase::isStandaloneApp())
        return;
    // Both checks run after this call returns, when the component may already be deleted; the weak
    // pointer then reads as null.
    juce::Component::SafePointer<juce::Component> weak (component);
    auto verifier = [weak]
    {
        if (weak == nullptr)
            return;
        auto* haut = weak->getTopLevelComponent();
        // Moves only a window that contains the component: one that is itself top level is left
        // alone.
        if (haut == nullptr || haut == weak.getComponent() || ! haut->isShowing())
            return;
        const auto r = haut->getBounds();
        const auto u = screenArea (r, true);
        if (u.isEmpty())
            return;
        const auto cible = pulledInto (r, u);
        if (cible != r)
            haut->setTopLeftPosition (cible.getPosition());
    };
    juce::MessageManager::callAsync (verifier);
    // The second check catches a window that was shown, moved or resized after the first one.
    juce::Timer::callAfterDelay (800, verifier);
}
