/*
 * Paints the strip at the bottom of the browser in one pass: cover, name, play button, take chips,
 * waveform, time and action button. It keeps nothing between paints, so the sound, the chosen take
 * and the preview are read from the browser each time. Click targets are handed back to the
 * browser through `cible`; they run later, so they carry the sound's name and look it up again. A
 * preview not yet received is asked for from within the paint.
 */
#include "ui/online/BrowserPlayerStrip.h"
#include "instrument/EcouteHote.h"
#include "online/SonsNavigateur.h"
#include "online/SonsDuSite.h"
#include "ui/online/BrowserKit.h"
#include "ui/online/NavigateurTactivane.h"

using C = BrowserKit::C;
using K = BrowserKit;

int BrowserPlayerStrip::barres (float wv)
{
    if (wv <= 20)
        return 0;
    // The quotient is cut to a whole number: 100 gives 33 bars, 26 gives 8. Widths just above 20
    // would give 6 or 7 and are raised to 8.
    const int n = (int) (wv / 3);
    return n < 9 ? 8 : n;
}

void BrowserPlayerStrip::dessinerVignette (const NavigateurTactivane& nav, juce::Graphics& g, juce::Rectangle<float> r,
                                          const juce::String& nom, float arrondi)
{
    // A missing entry and an invalid image both fall through to the drawn placeholder with the
    // name's first letter.
    const auto it = nav.vignettes.find (nom);
    if (it != nav.vignettes.end() && it->second.isValid())
    {
        const auto& im = it->second;
        juce::Graphics::ScopedSaveState etat (g);
        juce::Path clip;
        clip.addRoundedRectangle (r, arrondi);
        g.reduceClipRegion (clip);
        // The larger ratio makes the image cover the box, and the clip cuts what sticks out. A 720
        // x 360 image in a 36 x 36 box takes 0.1 rather than 0.05, is drawn 72 x 36 and starts 18
        // px left of the box.
        const float s = juce::jmax (r.getWidth() / (float) im.getWidth(), r.getHeight() / (float) im.getHeight());
        const float w = (float) im.getWidth() * s, h = (float) im.getHeight() * s;
        g.drawImage (im, { r.getX() + (r.getWidth() - w) / 2, r.getY() + (r.getHeight() - h) / 2, w, h });
        return;
    }
    g.setGradientFill (juce::ColourGradient (C::piste(), r.getTopLeft(), C::fond(), r.getBottomRight(), false));
    g.fillRoundedRectangle (r, arrondi);
    g.setColour (C::trait());
    g.drawRoundedRectangle (r.getX() + 0.5f, r.getY() + 0.5f, juce::jmax (0.0f, r.getWidth() - 1), juce::jmax (0.0f, r.getHeight() - 1), arrondi, 1.0f);
    g.setFont (K::police (13.0f, true));
    g.setColour (C::eteint());
    g.drawText (nom.substring (0, 1).toUpperCase(), r, juce::Justification::centred, false);
}

void BrowserPlayerStrip::dessiner (NavigateurTactivane& nav, juce::Graphics& g)
{
    const float W = (float) nav.getWidth(), H = (float) nav.getHeight();
    g.setColour (C::surface());
    g.fillRoundedRectangle (24, H - 68, W - 48, 52, 12);

    // The last auditioned sound comes first. When there is none, or its name has left the list,
    // the strip falls back to the loaded sound, and then to the hint.
    const SonsNavigateur::Son* p = nav.audition.dernierEcoute.isNotEmpty() ? nav.trouver (nav.audition.dernierEcoute) : nullptr;
    juce::String legende = "Preview";
    if (p == nullptr)
    {
        legende = "Loaded";
        p = nav.nomCourant().isNotEmpty() ? nav.trouver (nav.nomCourant()) : nullptr;
    }
    if (p == nullptr)
    {
        g.setFont (K::police (11.0f));
        g.setColour (C::eteint());
        g.drawText (juce::String (juce::CharPointer_UTF8 ("Press \xe2\x96\xb6 on a sound to hear it before loading it.")),
                    juce::Rectangle<float> (40, H - 68, juce::jmax (0.0f, W - 80), 52), juce::Justification::centredLeft, true);
        return;
    }
    const auto son = *p;
    const bool playing = nav.audition.isAuditioning (son.nom);
    dessinerVignette (nav, g, { 36, H - 60, 36, 36 }, son.nom, 6);
    K::oeil (g, legende, 84, H - 49, C::vif(), true);
    g.setFont (K::police (13.0f, true));
    g.setColour (C::vif());
    g.drawText (son.nom, juce::Rectangle<float> (84, H - 42, 150, 16), juce::Justification::centredLeft, true);

    auto* n = &nav;
    // The targets capture the name, not the pointer: rebuilding the browser's list replaces the
    // sounds that pointers refer to.
    const auto nom = son.nom;
    K::dessinerPlay (g, { 246, H - 55, 26, 26 }, playing, son.prises.isEmpty());
    if (! son.prises.isEmpty())
        nav.cible ({ 246, H - 55, 26, 26 }, [n, nom] (const juce::MouseEvent&)
        {
            if (const auto* s = n->trouver (nom))
                n->audition.ecouter (SonsNavigateur::Son (*s), n->audition.priseChoisie, false);
        });

    const int takeCount = son.prises.size();
    for (int k = 0; k < takeCount; ++k)
    {
        const juce::Rectangle<float> boite (284.0f + 23.0f * (float) k, H - 52, 20, 20);
        // The chosen take is an index into the sound's takes; the chip shows the take's own
        // number, which may differ from it.
        if (k == nav.audition.priseChoisie)
        {
            g.setColour (C::choisi());
            g.fillRoundedRectangle (boite, 4);
        }
        g.setFont (K::mono (9.5f));
        g.setColour (k == nav.audition.priseChoisie ? C::vif() : C::doux());
        g.drawText (juce::String (son.prises.getReference (k).numero), boite, juce::Justification::centred, false);
        nav.cible (boite, [n, nom, k] (const juce::MouseEvent&)
        {
            if (const auto* s = n->trouver (nom))
            {
                n->audition.priseChoisie = k;
                n->audition.ecouter (SonsNavigateur::Son (*s), k, true);
            }
        });
    }
    // The waveform starts 12 px after the chips, which advance by 23 px each: three takes give 284
    // + 69 + 12 = 365. Without takes the same sum gives 296.
    const float x = takeCount == 0 ? 296.0f : 284.0f + 23.0f * (float) takeCount + 12.0f;

    const juce::Rectangle<float> action (W - 104, H - 56, 68, 28);
    if (son.installe && son.nom == nav.nomCourant())
    {
        g.setFont (K::police (11.5f, true));
        g.setColour (C::doux());
        g.drawText ("Loaded", action, juce::Justification::centred, false);
    }
    else
    {
        K::dessinerBouton (g, action, son.installe ? juce::String ("Load") : juce::String (juce::CharPointer_UTF8 ("\xe2\x86\x93 Get")), true);
        nav.cible (action, [n, nom] (const juce::MouseEvent&)
        {
            // The sound is looked up again at the click, so an installation that ended since the
            // paint leads to loading instead of a second request.
            const auto* s = n->trouver (nom);
            if (s == nullptr)
                return;
            const auto copy = *s;
            if (copy.installe)
                n->chargerSon (copy);
            else if (copy.duSite)
                n->askInstall (copy);
        });
    }

    const juce::Rectangle<float> temps (W - 192, H - 50, 78, 16);
    // What remains between the chips and the time, less a 10 px gap. With W = 900 and three takes:
    // 900 - 114 - 78 - 10 - 365 = 333 px, hence 111 bars.
    const float wv = juce::jmax (0.0f, (W - 114) - 78 - 10 - x);
    const ApercusSons::Apercu* entree = nullptr;
    if (takeCount > 0)
    {
        // The chosen index may come from a sound with more takes, so it is held within this one's
        // before the array is read.
        const auto& prise = son.prises.getReference (juce::jlimit (0, takeCount - 1, nav.audition.priseChoisie));
        const auto k = ApercusSons::cle (son.nom, prise.numero);
        entree = nav.apercusSons.apercu (k);
        if (entree == nullptr)
            nav.apercusSons.demander (son.nom, prise, false);   // a failed key stays failed until the next opening
    }
    // When the sound is not playing the position stays at 0, and the total comes from the preview
    // if it is there.
    double total = 0, position = 0;
    if (playing)
    {
        const auto pr = nav.hote->progression();
        total = pr.total;
        position = pr.secondes;
    }
    else if (entree != nullptr)
        total = entree->duree;
    // A total of 0, before any duration is known, gives no progress instead of a division by zero.
    const double progres = total > 0 ? juce::jlimit (0.0, 1.0, position / total) : 0.0;
    if (entree != nullptr && ! entree->pics.empty() && wv > 20 && ! nav.audition.sansSortie)
    {
        const int nb = barres (wv);
        const auto np = (int) entree->pics.size();
        for (int i = 0; i < nb; ++i)
        {
            // Each bar reads one peak at the same relative place: with 200 peaks and 50 bars, bar
            // 10 reads peak 40. The index stays below np because i is below nb. Silent passages
            // keep a bar of 1.76 px.
            const float h = juce::jmax (1.76f, 22.0f * entree->pics[(size_t) (i * np / nb)]);
            // A bar lights once progress has passed its left edge: at 0.5 with 50 bars, bars 0 to
            // 24 are lit.
            g.setColour (playing && progres > (double) i / nb ? C::vif() : C::traitFort());
            g.fillRoundedRectangle (x + 3.0f * (float) i, (H - 42) - h / 2, 2, h, 1);
        }
    }
    else if (wv > 20)
    {
        // The take count is tested first, since with no take there is no element to read for the
        // key.
        const bool echec = takeCount > 0
                        && nav.apercusSons.aEchoue (ApercusSons::cle (son.nom, son.prises.getReference (juce::jlimit (0, takeCount - 1, nav.audition.priseChoisie)).numero));
        g.setFont (K::mono (9.5f));
        g.setColour (C::eteint());
        // The order matters: a missing audio output hides the other reasons, and "loading" is what
        // is left when none of them applies.
        g.drawText (nav.audition.sansSortie ? "cannot play: no audio output"
                    : takeCount == 0            ? "no preview"
                    : echec                     ? "preview unavailable"
                                                : "loading preview...",
                    juce::Rectangle<float> (x, H - 53, wv, 22), juce::Justification::centredLeft, false);
    }
    g.setFont (K::mono (10.0f));
    g.setColour (C::doux());
    g.drawText (SonsNavigateur::texteTemps (position) + " / " + SonsNavigateur::texteTemps (total), temps, juce::Justification::centredRight, false);
}
