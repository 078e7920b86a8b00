/*
 * Paints the card of the chosen sound from top to bottom, each block placed from the height the
 * one before it reached. The sound comes from the browser's `sonChoisi`, and the clickable parts
 * are registered with `cible` as they are drawn. The picture strip comes from the browser's cache
 * under the key made by `stripKey`; a strip not there yet is asked for once and drawn by a later
 * paint. The gauges read the playing values held by the browser, and only for the loaded sound.
 */
#include "ui/online/BrowserSoundCard.h"
#include "ui/kit/RegleTactivane.h"
#include "online/ClassementSons.h"
#include "ui/online/BrowserKit.h"
#include "ui/online/NavigateurTactivane.h"

using C = BrowserKit::C;
using K = BrowserKit;

juce::String BrowserSoundCard::stripKey (const juce::String& nom, const juce::String& couverture, float x, float y, float zoom)
{
    // The modification time makes a cover rewritten under the same path count as a new picture.
    // Without a cover the time is 0 and no file is looked at.
    const juce::int64 t = couverture.isEmpty() ? 0 : juce::File (couverture).getLastModificationTime().toMilliseconds();
    return nom + "|" + couverture + "|" + juce::String (t) + "|" + juce::String ((double) x) + "," + juce::String ((double) y)
         + "," + juce::String ((double) zoom);
}

void BrowserSoundCard::dessiner (NavigateurTactivane& nav, juce::Graphics& g)
{
    const auto* choisi = nav.sonChoisi();
    if (choisi == nullptr)
        return;
    const auto s = *choisi;
    // The card starts at x = 352 and leaves 24 px on the right, hence 376.
    const float cw = (float) nav.getWidth() - 376;

    // Picture strip.
    const juce::Rectangle<float> B (352, 116, cw, 128);
    {
        juce::Graphics::ScopedSaveState etat (g);
        juce::Path clip;
        clip.addRoundedRectangle (B, 12);
        g.reduceClipRegion (clip);
        const auto cle = stripKey (s.nom, s.couverture, s.recadrage.x, s.recadrage.y, s.recadrage.zoom);
        const auto it = nav.bandeaux.find (cle);
        // Three cases: a valid image is drawn; a sound without cover, or one whose entry holds an
        // invalid image, shows its first letter; a key not in the cache is requested and shows the
        // gradient alone meanwhile.
        if (it != nav.bandeaux.end() && it->second.isValid())
            g.drawImage (it->second, B);
        else
        {
            g.setGradientFill (juce::ColourGradient (C::piste(), 352, 116, C::fond(), 352 + cw, 244, false));
            g.fillRect (B);
            if (s.couverture.isEmpty() || it != nav.bandeaux.end())
            {
                g.setFont (K::police (36.0f, true));
                g.setColour (C::eteint());
                g.drawText (s.nom.substring (0, 1).toUpperCase(), B, juce::Justification::centred, false);
            }
            else if (! nav.bandeauxDemandes.contains (cle))
            {
                // The key is noted before the request, so the repaints that follow do not ask
                // again while the image is on its way.
                nav.bandeauxDemandes.add (cle);
                // The strip is requested at twice the size of its 128 px high box, which leaves
                // detail for high-density screens.
                nav.apercusSons.demanderBandeau (cle, juce::File (s.couverture), { s.recadrage.x, s.recadrage.y }, s.recadrage.zoom,
                                                 2 * (int) cw, 256);
            }
        }
    }

    // Name, state and heart.
    const auto fn = K::police (18.0f, true);
    // A long name is cut so that 90 px stay free on its right.
    const float nw = juce::jmin (cw - 90, K::largeur (fn, s.nom));
    g.setFont (fn);
    g.setColour (C::vif());
    g.drawText (s.nom, juce::Rectangle<float> (352, 258, nw + 2, 24), juce::Justification::centredLeft, true);
    if (const auto t = nav.texteEtat (s); t.isNotEmpty())
    {
        const bool offer = t == SonsNavigateur::updateText;
        // The update offer gets a wider zone than the other states, and the same zone serves as
        // click target and as anchor of its menu.
        const juce::Rectangle<float> zone (352 + nw + 10, 260, offer ? 110.0f : 80.0f, 20);
        K::dessinerEtat (g, t, zone, false);
        if (offer)
            nav.cible (zone, [n = &nav, s, zone] (const juce::MouseEvent&) { n->offerUpdate (s, zone.toNearestInt()); });
    }
    // Only an installed sound has a heart, as the favourite is written through its file. The
    // target reaches 6 px or more beyond the drawing to be easier to hit.
    if (s.installe)
    {
        K::drawHeart (g, { 352 + cw - 16, 264, 14, 13 }, s.fav, s.fav ? C::vif() : C::doux());
        nav.cible ({ 352 + cw - 22, 257, 26, 26 }, [n = &nav, s] (const juce::MouseEvent&) { n->toggleFavourite (s); });
    }

    // Classification line: the type word every page shows, then the sub-type.
    g.setFont (K::police (11.0f));
    g.setColour (C::doux());
    g.drawText (ClassementSons::typeLine (s), juce::Rectangle<float> (352, 284, cw - 8, 14), juce::Justification::centredLeft, true);

    // Comment.
    auto c = s.commentaire.replaceCharacters ("\r\n", "  ").trim();
    // Each line-break character has become a space, so the runs are reduced until single spaces
    // remain: "a\r\nb" ends as "a b".
    while (c.contains ("  "))
        c = c.replace ("  ", " ");
    float y0 = 310;
    if (c.isNotEmpty())
    {
        // The cast selects the overload that takes 0 to 255; 0xe6 is about 90 % opaque.
        g.setColour (C::vif().withAlpha ((juce::uint8) 0xe6));
        g.drawFittedText (c, juce::Rectangle<int> (352, 310, juce::roundToInt (cw), 54), juce::Justification::topLeft, 3, 1.0f);
        y0 = 370;
    }

    // Style and character chips.
    juce::StringArray words;
    for (const auto& tag : s.tags)
        for (const auto* table : { &ClassementSons::styles(), &ClassementSons::caracteres() })
            for (const auto& word : *table)
                if (word.equalsIgnoreCase (tag))
                    words.addIfNotAlreadyThere (word);
    // x and y are where the next chip goes; yc is the row of the last chip really drawn, and the
    // gauges are placed from it.
    float x = 352, y = y0, yc = y0;
    for (const auto& word : words)
    {
        K::Puce p;
        p.texte = word;
        p.choisie = nav.filtres.styles.contains (word) || nav.filtres.caracteres.contains (word);
        const float w = K::largeurPuce (p);
        // Chips fill two rows at most. A chip that does not fit on the second, or is wider than a
        // whole row, ends the loop. With y0 = 370, chips on both rows give yc = 398 and Y = 434;
        // one row gives Y = 406.
        if (x + w > 352 + cw)
        {
            if (y > y0)
                break;
            y = y0 + 28;
            x = 352;
            if (x + w > 352 + cw)
                break;
        }
        const auto r = K::dessinerPuce (g, p, x, y);
        // The kind number tells `basculer` which filter to switch: 2 for a style, 3 for a
        // character.
        const int genre = ClassementSons::styles().contains (word) ? 2 : 3;
        nav.cible (r, [n = &nav, genre, word] (const juce::MouseEvent&) { n->basculer (genre, word); });
        yc = y;
        x = r.getRight() + 6;
    }

    // How to play: the keyboard ruler and the live gauges, fed by the front panel.
    const float Y = yc + 36;
    const bool current = s.nom == nav.nomCourant();
    K::oeil (g, "How to play", 352, Y + 6, C::doux(), false);
    if (! current)
    {
        auto f = K::mono (9.5f);
        f.setExtraKerningFactor (0.12f);
        const auto t = juce::String ("Load it to play it").toUpperCase();
        const float tw = K::largeur (f, t);
        g.setFont (f);
        g.setColour (C::doux());
        g.drawText (t, juce::Rectangle<float> (352 + cw - tw - 2, Y - 1, tw + 4, 14), juce::Justification::centredRight, false);
    }
    {
        juce::Graphics::ScopedSaveState etat (g);
        // The layer fades the ruler and gauges as one picture. It must be closed under the same
        // condition below.
        if (! current)
            g.beginTransparencyLayer (0.45f);
        RegleTactivane::dessiner (g, { 352, Y + 22, cw, 20 }, 36, current ? nav.notesJouees : juce::Array<float>());
        const bool vivant = current && nav.jeuActif;
        // Three columns share the width less two gaps of 20 px: cw = 490 gives 150 px each.
        const float cw3 = (cw - 40) / 3, yJ = Y + 50;
        const char* labels[] = { "PRESS", "GLIDE", "TIMBRE" };
        for (int i = 0; i < 3; ++i)
        {
            const float x0 = 352 + (float) i * (cw3 + 20);
            auto fl = K::police (9.5f, true);
            fl.setExtraKerningFactor (0.06f);
            g.setFont (fl);
            g.setColour (C::doux());
            g.drawText (labels[i], juce::Rectangle<float> (x0, yJ + 2, cw3, 14), juce::Justification::centredLeft, false);
            const float v = i == 0 ? nav.jeuPression : i == 1 ? nav.jeuGlisse : nav.jeuTimbre;
            juce::String texte = juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x94"));
            // Only the glide has a sign and a unit: 0.5 reads "+0.50 st". Without live playing the
            // three gauges show a dash.
            if (vivant)
                texte = i == 1 ? (v >= 0 ? "+" : "") + juce::String (v, 2) + " st" : juce::String (v, 2);
            g.setFont (K::mono (10.5f, vivant));
            g.setColour (vivant ? C::vif() : C::eteint());
            g.drawText (texte, juce::Rectangle<float> (x0, yJ + 2, cw3, 14), juce::Justification::centredRight, false);
            g.setColour (C::piste());
            g.fillRoundedRectangle (x0, yJ + 15, cw3, 4, 2);
            if (i == 1)
            {
                const auto t = C::trait();
                // Brings each channel closer to 255 by dividing its distance by 1.6: 30 becomes
                // 255 - 225 / 1.6, rounded to 114.
                auto lit = [] (juce::uint8 c) { return (juce::uint8) juce::roundToInt (255 - (255 - c) / 1.6); };
                g.setColour (juce::Colour (lit (t.getRed()), lit (t.getGreen()), lit (t.getBlue()), t.getAlpha()));
                g.fillRect (x0 + cw3 / 2 - 0.5f, yJ + 13, 1.0f, 8.0f);
            }
            if (vivant)
            {
                g.setColour (juce::Colour (0xff5fe0ff));
                if (i == 1)
                {
                    // The glide bar grows from the middle and is full at 2 either way: a value of
                    // 1 fills half of the right side. A negative value puts e left of the centre,
                    // hence the smaller x as start.
                    const float cx = x0 + cw3 / 2, e = cx + juce::jlimit (-1.0f, 1.0f, v * 0.5f) * cw3 * 0.5f;
                    g.fillRoundedRectangle (juce::jmin (cx, e), yJ + 15, std::abs (e - cx), 4, 2);
                }
                else
                    g.fillRoundedRectangle (x0, yJ + 15, juce::jlimit (0.0f, 1.0f, v) * cw3, 4, 2);
            }
        }
        if (! current)
            g.endTransparencyLayer();
    }
    // Recorded at each paint because Y moves with the comment and the chip rows.
    nav.zoneDuJeu = { 352, Y, cw, 82 };
}
