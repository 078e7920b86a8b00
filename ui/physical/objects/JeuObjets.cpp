/*
 * Fills the shared page frame with the OBJECTS page's three cards and writes a note under the
 * current one. The constructor passes its rules to the base class, sets up the pressure and slide
 * rows, adds the bow cells to the play card and calls finishSetup last. resized places the
 * controls of the three cards over the same area, whichever card is current, and paint picks the
 * note from carteCourante. The notes come from static functions that work from the values passed
 * in.
 */
#include "ui/physical/objects/JeuObjets.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

using namespace PhysIdx;

namespace
{
PagePhysique::Regles reglesObjets()
{
    PagePhysique::Regles r;
    r.prefixe = "phys_";
    // Four of these choose what the notes say: playMono and playLegato for playText, outFilter for
    // texteFiltre and timbreHit for mpeText.
    r.declencheurs = { playMono, playLegato, vibDepth, outFilter, outLevel, timbreHit };
    r.sortieAttenuee = true;
    // GLIDE only acts in MONO.
    r.glisseSelonMono = true;
    return r;
}

const juce::String fleche (juce::CharPointer_UTF8 (" \xe2\x80\xba "));
} // namespace

JeuObjets::JeuObjets (PhysiqueEngine& engine) : PagePhysique (engine, reglesObjets())
{
    setName ("physObjectsPlay");
    glissiere (rangeesMpe[0], pressNoise, "PRESSURE" + fleche, "NOISE", {}, valeur2 (pressNoise),
               [] { return juce::String ("press = the note sustains"); }, nullptr, true,
               "Pressure feeds the noise: the note sustains, like a bow or a breath");
    // The text left of the slider is computed from the parameter when asked for, so it tracks the
    // pressure amount. The lambda holds a reference to engine.params, so the engine must outlive
    // the row.
    glissiere (rangeesMpe[1], pressBright, "PRESSURE" + fleche, "BRIGHT", {}, valeur2 (pressBright),
               [&p = engine.params] { return brightnessText (p.get (pressBright)); }, [] { return juce::String ("full: open"); },
               true, "Pressure opens the sound; light touch is darker");
    glissiere (rangeesMpe[2], timbreHit, "SLIDE" + fleche, "POINT", {}, valeur2 (timbreHit),
               [] { return juce::String ("slide up = toward the edge"); }, nullptr, true,
               "Sliding up (timbre) moves the point where A is struck toward the edge");
    // The card keeps plain pointers to the rows. They stay valid because the rows sit in a
    // fixed-size array inside this object.
    for (auto& r : rangeesMpe)
        mpeCard.push_back (&r);

    buildPlayAndOutput();
    cellule (cellulesGlisse, bowStroke);
    cellule (cellulesGlisse, bowChange);
    // Index 2 is the vibrato's delay knob, so this line needs the vibrato cells to exist already
    // and to keep their order.
    cellulesVibrato[2]->slider.setTooltip (
        juce::String ("The vibrato starts after this, like a violinist after the attack")
        + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 right-click: LFO, Envelope, Play controls, Macro")));
    mono.setTooltip ("One note at a time, like a violin or a voice");
    legato.setTooltip ("Overlapping notes are tied: no new strike, the bow keeps going, the pitch glides");
    mono.getProperties().set ("aide", "phys_playMono");
    legato.getProperties().set ("aide", "phys_playLegato");
    ongletOutput.setTooltip ("Filter, output level and meter of the physical model");
    finishSetup();
}

juce::String JeuObjets::brightnessText (float v)
{
    // An exponential scale, so equal knob steps give equal pitch steps. With v = 0 the result is
    // 20000 Hz, 0.5 gives about 2990 (shown as 3.0 kHz) and 1 gives about 448 Hz.
    const float x = 20.0f * std::pow (1000.0f, 1.0f - 0.55f * v);
    juce::String mots;
    // From 19500 the rounding below would print 20 kHz, the top of the scale, so it reads "open"
    // instead.
    if (x >= 19500.0f)
        mots = "open";
    else if (x >= 10000.0f)
        mots = juce::String (juce::roundToInt (x / 1000.0f)) + " kHz";
    else if (x >= 1000.0f)
        mots = juce::String (x / 1000.0f, 1) + " kHz";
    else
        mots = juce::String (juce::roundToInt (x)) + " Hz";
    return "no pressure: " + mots;
}

juce::AttributedString JeuObjets::mpeText (const PhysiqueParams& p, float a)
{
    const float point = p.get (aHit);
    // At rest the slide counts as 0.5 and covers that share of the way from POINT to the edge,
    // scaled by the SLIDE amount. With POINT 0.40 and an amount of 0.50: 0.40 + 0.5 x 0.50 x 0.60
    // = 0.55.
    const float repos = juce::jlimit (0.0f, 1.0f, point + 0.5f * p.get (timbreHit) * (1.0f - point));
    const auto texte = PhysiqueUI::police (10.5f, false);
    const auto chiffres = PhysiqueUI::mono (10.5f);
    const auto bas = SynthUI::TEXT_LO.withMultipliedAlpha (a), moyen = SynthUI::TEXT_MID.withMultipliedAlpha (a);
    juce::AttributedString s;
    s.setJustification (juce::Justification::topLeft);
    s.setWordWrap (juce::AttributedString::byWord);
    s.setLineSpacing (3.0f);
    s.append ("Keyboard without MPE: the slide rests in the middle, A is struck at ", texte, bas);
    s.append (juce::String (repos, 2), chiffres, moyen);
    s.append (", not at POINT ", texte, bas);
    s.append (juce::String (point, 2), chiffres, moyen);
    s.append (".\n", texte, bas);
    s.append ("Any knob on this page: ", texte, moyen);
    s.append (juce::String (juce::CharPointer_UTF8 ("right-click \xe2\x80\xba Play controls, LFO, Envelope, Macro.")), texte, bas);
    return s;
}

juce::String JeuObjets::playText (const PhysiqueParams& p)
{
    // MONO is tested first, so LEGATO has no say in the text while notes are polyphonic.
    if (p.get (playMono) <= 0.5f)
        return "Polyphonic: every finger plays its own note.";
    return p.get (playLegato) > 0.5f ? "One note at a time. Tied notes keep the bow going and glide."
                                     : "One note at a time. Each note is struck again.";
}

juce::String JeuObjets::texteFiltre (const PhysiqueParams& p)
{
    static const char* const textes[4] = { "No filter: the sound as it is.", "LP: cuts the highs.\nThe sound gets darker.",
                                           "BP: keeps a band.\nThinner, nasal.", "HP: cuts the lows.\nLighter, thinner." };
    // chosenFilter's result indexes the table directly, so it has to stay within 0 to 3 and follow
    // the order none, LP, BP, HP.
    return textes[chosenFilter (p.get (outFilter))];
}

void JeuObjets::paint (juce::Graphics& g)
{
    const float a = pageOpacity();
    const auto& p = moteur.params;
    const int l = getWidth() - 8;
    if (carteCourante == 0)
    {
        // The third row ends at y = 207 (34 + 2 x 60 + 53), so the note starts just under it at
        // 218 and takes the remaining height.
        mpeText (p, a).draw (g, juce::Rectangle<float> (4.0f, 218.0f, (float) l, (float) getHeight() - 222.0f));
        return;
    }
    g.setColour (SynthUI::TEXT_LO.withMultipliedAlpha (a));
    g.setFont (PhysiqueUI::police (10.5f, false));
    if (carteCourante == 1)
        g.drawFittedText (playText (p), 4, 162, l, 40, juce::Justification::topLeft, 3);
    else
        g.drawFittedText (texteFiltre (p), 4, 162, std::min (l, fader.getX() - 8), 40, juce::Justification::topLeft, 3, 1.0f);
}

void JeuObjets::resized()
{
    const int l = getWidth() - 8;
    int x = 4;
    for (auto* o : { &ongletMpe, &ongletPlay, &ongletOutput })
    {
        o->setBounds (x, 4, 70, 22);
        x += 74;
    }
    const int y = 34;
    int yc = y;
    for (auto& r : rangeesMpe)
    {
        r.setBounds (4, yc, l, 53);
        yc += 60;
    }
    mono.setBounds (4, y, 70, 24);
    legato.setBounds (82, y, 84, 24);
    x = 4;
    for (auto* c : cellulesGlisse)
        c->setBounds (x, y + 30, 64, 94), x += 64;
    // x carries on from the loop above, and the extra 12 px sets the vibrato cells apart from the
    // glide and bow cells.
    for (auto* c : cellulesVibrato)
        c->setBounds (x + 12, y + 30, 64, 94), x += 64;
    for (int b = 0; b < filtres.size(); ++b)
        filtres[b]->setBounds (4 + 48 * b, y, 48, 24);
    x = 4;
    for (auto* c : cellulesFiltre)
        c->setBounds (x, y + 30, 64, 94), x += 64;
    // The fader goes right of whichever reaches further, the filter cells or the filter buttons.
    // Four buttons end at 196 and two cells at 132, so x becomes 196, the fader starts at 212 and
    // the meter at 262.
    x = std::max (x, filtres.isEmpty() ? 0 : filtres.getLast()->getRight());
    fader.setBounds (x + 16, y, 44, 160);
    // The meter is at most 120 px wide. When room is short it ends 4 px before the component's
    // right edge.
    vueMetre.setBounds (x + 66, y, std::min (120, l - x - 62), 160);
}
