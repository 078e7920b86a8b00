/*
 * Paints the FM editor in three layers: a kept picture of cards, captions and notes, the live
 * pitch readout over it, and coloured discs drawn after the child controls. On each paint
 * stillChanged() gathers what the picture depends on into a key, and paintStill() is the callback
 * that draws the picture. Positions come from the rectangles and control bounds set by resized(),
 * so text follows the layout without figures of its own for the columns. The wording depends on
 * the selected operator, the algorithm and the page shown in each card.
 */
#include "ui/fm/FmEditor.h"
#include "engines/fm/FmAlgorithmes.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmLecture.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Contrast.h"
#include "ui/style/Palette.h"

namespace
{
// Green goes with pressure, in the legend and on the two pressure sliders. Red goes with the
// feedback caption and the slide slider.
const juce::Colour vert { 0xff8fcf9f };
const juce::Colour rouge { 0xffe74c3c };

// Literals holding escaped UTF-8 bytes must pass through here, because a juce::String built
// straight from a char pointer expects plain ASCII. Keep the parentheses: u8 placed directly
// against the quote is a C++ literal prefix, not this function.
juce::String u8 (const char* t) { return juce::String::fromUTF8 (t); }

void pilule (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& text, bool lit)
{
    const auto fond = lit ? SynthUI::ACCENT.withAlpha ((juce::uint8) 0x2e) : SynthUI::INSET;
    // The lit pill's accent, made readable on its tinted fill over the card.
    const auto encre = lit ? Contrast::readable (SynthUI::ACCENT, SynthUI::CARD.overlaidWith (fond)) : SynthUI::TEXT_MID;
    g.setColour (fond);
    g.fillRoundedRectangle (r, 10.0f);
    g.setColour (encre);
    // The half-pixel inset centres the 1 px outline inside the fill's edge, and the std::max calls
    // keep a tiny rectangle from getting a negative size.
    g.drawRoundedRectangle (r.getX() + 0.5f, r.getY() + 0.5f, std::max (r.getWidth() - 1.0f, 0.0f),
                            std::max (r.getHeight() - 1.0f, 0.0f), 10.0f, 1.0f);
    const juce::Rectangle<float> point (r.getX() + 8.0f, r.getY() + r.getHeight() / 2.0f - 3.0f, 6.0f, 6.0f);
    // The dot is filled when lit and a ring when not, so the two states differ by shape as well as
    // colour.
    if (lit)
        g.fillEllipse (point);
    else
        g.drawEllipse (point, 1.5f);
    g.setFont (PhysiqueUI::police (9.5f, true));
    g.drawText (text, juce::Rectangle<float> (r.getX() + 18.0f, r.getY(), std::max (r.getWidth() - 18.0f, 0.0f), r.getHeight()),
                juce::Justification::centredLeft, false);
}

void texteAjuste (juce::Graphics& g, const juce::String& t, juce::Rectangle<int> r, int lignes)
{
    // A minimum horizontal scale of 1 forbids squeezing the letters sideways, so long text has to
    // wrap within the allowed number of lines.
    g.drawFittedText (t, r, juce::Justification::topLeft, lignes, 1.0f);
}

void attribue (juce::Graphics& g, std::initializer_list<std::tuple<juce::String, juce::Font, juce::Colour>> runs,
               juce::Rectangle<int> r, float interligne = 0.0f, juce::Justification j = juce::Justification::topLeft)
{
    juce::AttributedString s;
    // Each run brings its own font and colour, so whatever was last set on g has no effect on this
    // text and callers need not set it first.
    for (const auto& [t, f, c] : runs)
        s.append (t, f, c);
    s.setWordWrap (juce::AttributedString::byWord);
    s.setJustification (j);
    s.setLineSpacing (interligne);
    s.draw (g, r.toFloat());
}
} // namespace

void FmEditor::legende (juce::Graphics& g, juce::Component& c, const juce::String& title, const juce::String& text)
{
    // Both lines are placed from the control's top edge, which suits the 24 high buttons that use
    // it. For a button at y = 130 the title covers 96 to 110 and the text 170 to 184, 16 below the
    // button. A taller control would need a larger lower offset.
    const auto b = c.getBounds();
    const int cx = b.getX() + b.getWidth() / 2;
    g.setColour (SynthUI::TEXT_MID);
    g.setFont (PhysiqueUI::police (11.0f, true));
    g.drawText (title, cx - 40, b.getY() - 34, 80, 14, juce::Justification::centred, false);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (PhysiqueUI::police (10.0f, false));
    g.drawText (text, cx - 50, b.getY() + 40, 100, 14, juce::Justification::centred, false);
}

void FmEditor::paint (juce::Graphics& g)
{
    // The cards, captions and notes are kept as one picture; the readout is drawn over it (nothing
    // else lies there), so turning a pitch knob does not draw the whole page again.
    still.draw (g, getLocalBounds(), stillChanged(), [this] (juce::Graphics& pg) { paintStill (pg); });
    // Off the FM page the kept picture holds just the background and header, so there is no
    // readout to add.
    if (! pageFm())
        return;
    // The readout is read afresh at each paint. That is why neither its value nor its detail text
    // goes into the key of the kept picture.
    const auto l = FmUI::lecture (engine.params, selectedOp);
    g.setColour (SynthUI::TEXT_HI);
    g.setFont (PhysiqueUI::mono (26.0f));
    g.drawText (l.value, readoutArea, juce::Justification::centredLeft, false);
    g.setColour (SynthUI::TEXT_MID);
    g.setFont (PhysiqueUI::police (11.0f, false));
    g.drawText (l.detail, readoutNoteArea, juce::Justification::centredLeft, true);
}

bool FmEditor::stillChanged()
{
    const auto& p = engine.params;
    auto& k = stillKey;
    // Whatever paintStill() reads has to be represented in this key, or the picture goes on
    // showing the old state. The place of the LOAD .SYX button is covered indirectly, since
    // resized() derives it from the width alone.
    k.begin();
    k.add (getWidth()).add (getHeight()).add ((int) pageFm()).add ((int) (p.get (FmIdx::enabled) <= 0.5f)).addEditorPalette();
    const int m = juce::jlimit (0, 3, FmUI::arrondiLoin (p.get (FmIdx::filterType)));
    // Values enter the key in the form the picture uses. Pressure counts as on or off, so moving
    // it from 0.3 to 0.6 redraws nothing, and the bend range counts as the whole number printed in
    // the MPE note.
    k.add (algoCourant()).add (engine.banque.nom).add (selectedOp).add ((int) (p.get (FmIdx::pressBright) > 0.001f))
        .add ((int) showPitchEnv).add (cardPage).add (FmUI::arrondiLoin (p.get (FmIdx::bend)))
        .add (filterButtons[(size_t) m].getTooltip());
    for (auto r : { headerTextArea, bankCardArea, algoCardArea, algoNumberArea, readCaptionArea, legendArea, opCardArea,
                    rolePillArea, pitchCaptionArea, moreCaptionArea, tremoloLabelArea, tremoloNoteArea, envCaptionArea,
                    envNoteArea, levelCaptionArea, levelNoteArea, scalingCaptionArea, scalingNoteArea, lfoCardArea,
                    waveCaptionArea, lfoNoteArea, pitchEnvCaptionArea, pitchEnvNoteArea, playCardArea, mpeCaptionArea,
                    mpeNoteArea, voicesCaptionArea, voicesNoteArea, filterCaptionArea, filterNoteArea, outputCaptionArea })
        k.add (r);
    // These controls have labels painted around them, so their bounds matter as much as the
    // caption areas. One level field is enough because the LEVEL label sits beside the first,
    // while every rate field carries a label above it.
    for (const juce::Component* c : std::initializer_list<const juce::Component*> {
             &syncButton, &lfoSyncButton, &curveLNumber, &curveRNumber, &breakNumber, &levelNumbers[0], &pitchLevelNumbers[0] })
        k.add (c->getBounds());
    for (const auto& n : rateNumbers)
        k.add (n.getBounds());
    for (const auto& n : pitchRateNumbers)
        k.add (n.getBounds());
    // The button text is part of the key because the width of that text sets where the operator's
    // dot goes.
    for (const auto& c : opCards)
        k.add (c.getBounds()).add (c.getButtonText());
    return k.changed();
}

void FmEditor::paintStill (juce::Graphics& g)
{
    const auto& p = engine.params;
    const int W = getWidth();
    const int band = juce::jlimit (0, 48, getHeight());
    // The page colour goes down first and covers the full bounds, so nothing of the previous
    // picture can show through.
    g.fillAll (SynthUI::PAGE);
    g.setColour (SynthUI::INSET);
    g.fillRect (0, 0, W, band);
    if (band > 0)
    {
        g.setColour (SynthUI::BORDER);
        g.fillRect (0, band - 1, W, 1);
    }
    const auto b105 = PhysiqueUI::police (10.5f, true);
    const auto n105 = PhysiqueUI::police (10.5f, false);
    if (p.get (FmIdx::enabled) <= 0.5f)
        attribue (g, { { u8 ("OFF \xe2\x80\x94 press ON to hear FM."), b105, SynthUI::ACCENT } }, headerTextArea, 0.0f,
                  juce::Justification::centredRight);
    else
        attribue (g, { { "Click an operator in the map to edit it. ", b105, SynthUI::TEXT_LO },
                       { "Amber = you hear it. ", b105, SynthUI::TEXT_HI },
                       { "Grey = it shapes the tone of the one below.", b105, SynthUI::TEXT_LO } },
                  headerTextArea, 0.0f, juce::Justification::centredRight);
    // The header is common to both pages, so it is drawn before this exit and the cards after it.
    if (! pageFm())
        return;

    const int A = algoCourant();
    const auto& algo = FM::algo (A);
    const int c = FmUI::porteuses (A);
    // The bank's name ends before LOAD .SYX when the button shares the title row.
    const bool loadInTitle = loadSyxButton.getY() < bankCardArea.getY() + 30;
    PhysiqueBriques::carte (g, bankCardArea, "BANK", engine.banque.nom.isNotEmpty() ? engine.banque.nom : juce::String ("Factory"), false,
                            loadInTitle ? loadSyxButton.getX() - 8 : -1);
    PhysiqueBriques::carte (g, algoCardArea, "ALGORITHM", {}, false);
    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (algoNumberArea.toFloat(), 4.0f);
    g.setColour (SynthUI::ACCENT);
    // Pulling the rectangle in by 0.75, half the stroke width, keeps the whole outline inside the
    // number box.
    g.drawRoundedRectangle (algoNumberArea.toFloat().reduced (0.75f), 4.0f, 1.5f);
    g.setColour (SynthUI::TEXT_HI);
    g.setFont (PhysiqueUI::mono (13.0f));
    g.drawText (juce::String (A), algoNumberArea, juce::Justification::centred, false);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (b105);
    // The six operators split into heard and shaping, so a count of 2 reads as 2 heard and 4
    // shaping.
    g.drawText (juce::String (c) + u8 (" heard \xc2\xb7 ") + juce::String (6 - c) + " shaping",
                algoCardArea.getX(), algoCardArea.getY(), std::max (algoCardArea.getWidth(), 14) - 14, 30,
                juce::Justification::centredRight, false);

    PhysiqueBriques::groupe (g, readCaptionArea, "HOW TO READ IT", 1.0f);
    {
        const auto L = legendArea;
        const int w = L.getWidth();
        // The pills are 74 and 82 wide and their explanations start at 80 and 88, which leaves 6
        // between them. A longer pill label means moving both figures.
        pilule (g, juce::Rectangle<int> (L.getX(), L.getY(), 74, 20).toFloat(), "HEARD", true);
        pilule (g, juce::Rectangle<int> (L.getX(), L.getY() + 48, 82, 20).toFloat(), "SHAPING", false);
        g.setColour (Contrast::readable (rouge, SynthUI::CARD));
        g.setFont (b105);
        g.drawText ("FB", L.getX(), L.getY() + 104, 20, 14, juce::Justification::centredLeft, false);
        g.setColour (vert);
        g.fillEllipse ((float) L.getX(), (float) L.getY() + 142.0f, 11.0f, 11.0f);
        g.setColour (SynthUI::TEXT_LO);
        g.setFont (n105);
        texteAjuste (g, "an amber operator goes to OUT: you hear it.", { L.getX() + 80, L.getY() + 2, w - 80, 30 }, 2);
        texteAjuste (g, "a grey operator changes the tone of the one below. Its LEVEL is how bright that one gets.",
                     { L.getX() + 88, L.getY() + 50, w - 88, 54 }, 4);
        texteAjuste (g, "the dashed loop: that operator also changes itself.", { L.getX() + 22, L.getY() + 104, w - 22, 30 }, 2);
        g.drawText ("pressure brightens it.", L.getX() + 18, L.getY() + 140, w - 18, 14, juce::Justification::centredLeft, false);
    }
    legende (g, syncButton, "OSC SYNC", "same start");

    PhysiqueBriques::carte (g, opCardArea, {}, {}, false);
    const int s = selectedOp;
    // Bit s of porteuses is set when operator index s is heard. With the value 5, binary 101,
    // indices 0 and 2 are heard and index 1 is a shaper. This result also picks the tremolo and
    // LEVEL wording further down.
    const bool heard = ((algo.porteuses >> s) & 1) != 0;
    pilule (g, rolePillArea.toFloat(), heard ? juce::String ("HEARD") : "SHAPES " + cibles (s), heard);
    for (int k = 0; k < 6; ++k)
    {
        const auto cb = opCards[(size_t) k].getBounds();
        // The text is measured so that the dot can follow it. For a button at x = 340 with text 30
        // wide, the dot runs from 379 to 385. A change of font or size on the button has to be
        // repeated here.
        const float tw = PhysiqueUI::police (12.5f, true).getStringWidthFloat (opCards[(size_t) k].getButtonText());
        const juce::Rectangle<float> point ((float) cb.getX() + tw + 9.0f, (float) cb.getY() + (float) cb.getHeight() / 2.0f - 3.0f, 6.0f, 6.0f);
        if ((algo.porteuses >> k) & 1)
        {
            g.setColour (SynthUI::ACCENT);
            g.fillEllipse (point);
        }
        else
        {
            g.setColour (SynthUI::TEXT_MID);
            g.drawEllipse (point, 1.5f);
        }
    }
    PhysiqueBriques::groupe (g, pitchCaptionArea, "PITCH", 1.0f);

    PhysiqueBriques::groupe (g, moreCaptionArea, "MORE", 1.0f);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (PhysiqueUI::police (9.5f, true));
    g.drawText ("TREMOLO", tremoloLabelArea, juce::Justification::centredLeft, false);
    g.setFont (n105);
    texteAjuste (g, heard ? "on a heard operator: the volume wobbles" : "on a shaping operator: the tone wobbles (wah)",
                 tremoloNoteArea, 3);

    PhysiqueBriques::groupe (g, envCaptionArea, u8 ("ENVELOPE \xc2\xb7 drag the points"), 1.0f);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (PhysiqueUI::police (9.5f, true));
    static const char* const etapes[4] = { "1 ATTACK", "2 DECAY", "3 SUSTAIN", "4 RELEASE" };
    for (int k = 0; k < 4; ++k)
    {
        // Each stage name takes its place from the rate field under it, 13 high with 2 to spare,
        // so it moves with the field when the envelope is resized.
        const auto r = rateNumbers[(size_t) k].getBounds();
        g.drawText (etapes[k], r.getX(), r.getY() - 15, r.getWidth(), 13, juce::Justification::centred, false);
    }
    g.drawText ("RATE", envCaptionArea.getX(), rateNumbers[0].getY(), 44, rateNumbers[0].getHeight(), juce::Justification::centredLeft, false);
    g.drawText ("LEVEL", envCaptionArea.getX(), levelNumbers[0].getY(), 44, levelNumbers[0].getHeight(), juce::Justification::centredLeft, false);
    g.setFont (n105);
    g.drawText ("Level 3 holds while the key is down. Rates: 99 = instant, 0 = very slow.", envNoteArea,
                juce::Justification::centredLeft, true);

    PhysiqueBriques::groupe (g, levelCaptionArea, heard ? u8 ("LEVEL \xc2\xb7 volume") : u8 ("LEVEL \xc2\xb7 brightness"), 1.0f);
    // There are three wordings: a heard operator, a shaper that pressure brightens, and a shaper
    // alone. The 0.001 limit must match the one in stillChanged(), or the pressure line could
    // appear or vanish late.
    if (heard)
        attribue (g, { { "Heard. ", b105, SynthUI::TEXT_MID }, { "LEVEL is its volume.", n105, SynthUI::TEXT_LO } }, levelNoteArea, 2.0f);
    else if (p.get (FmIdx::pressBright) > 0.001f)
        attribue (g, { { "Shapes " + cibles (s) + ". ", b105, SynthUI::TEXT_MID },
                       { "More LEVEL = brighter, harsher sound.", n105, SynthUI::TEXT_LO },
                       { u8 ("\n\xe2\x97\x8f "), n105, Contrast::readable (vert, SynthUI::CARD) },
                       { "pressure adds to it.", n105, SynthUI::TEXT_LO } },
                  levelNoteArea, 2.0f);
    else
        attribue (g, { { "Shapes " + cibles (s) + ". ", b105, SynthUI::TEXT_MID },
                       { "More LEVEL = brighter, harsher sound.", n105, SynthUI::TEXT_LO } },
                  levelNoteArea, 2.0f);

    PhysiqueBriques::groupe (g, scalingCaptionArea, "KEYBOARD SCALING", 1.0f);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (PhysiqueUI::police (9.5f, true));
    g.drawText ("LEFT", scalingCaptionArea.getX(), curveLNumber.getY(), 40, curveLNumber.getHeight(), juce::Justification::centredLeft, false);
    g.drawText ("RIGHT", scalingCaptionArea.getX(), curveRNumber.getY(), 40, curveRNumber.getHeight(), juce::Justification::centredLeft, false);
    {
        const auto bb = breakNumber.getBounds();
        g.drawText ("BREAK", bb.getX(), bb.getY() - 15, bb.getWidth(), 13, juce::Justification::centred, false);
    }
    g.setFont (n105);
    g.drawText (u8 ("\xe2\x88\x92 = quieter away from the break key, + = louder."), scalingNoteArea, juce::Justification::centredLeft, true);

    PhysiqueBriques::carte (g, lfoCardArea, {}, {}, true);
    // The pitch envelope and the LFO occupy the same part of the card, so exactly one set of
    // captions is drawn.
    if (showPitchEnv)
    {
        PhysiqueBriques::groupe (g, pitchEnvCaptionArea, u8 ("PITCH ENVELOPE \xc2\xb7 drag the points"), 1.0f);
        g.setColour (SynthUI::TEXT_LO);
        g.setFont (PhysiqueUI::police (9.5f, true));
        for (int k = 0; k < 4; ++k)
        {
            const auto r = pitchRateNumbers[(size_t) k].getBounds();
            g.drawText (juce::String (k + 1), r.getX(), r.getY() - 15, r.getWidth(), 13, juce::Justification::centred, false);
        }
        g.drawText ("RATE", pitchEnvCaptionArea.getX(), pitchRateNumbers[0].getY(), 44, pitchRateNumbers[0].getHeight(),
                    juce::Justification::centredLeft, false);
        g.drawText ("LEVEL", pitchEnvCaptionArea.getX(), pitchLevelNumbers[0].getY(), 44, pitchLevelNumbers[0].getHeight(),
                    juce::Justification::centredLeft, false);
        attribue (g, { { "50 = no bend. ", b105, SynthUI::TEXT_MID },
                       { "The note starts and ends at level 4.\nRates: 99 = instant, 0 = very slow.", n105, SynthUI::TEXT_LO } },
                  pitchEnvNoteArea, 2.0f);
    }
    else
    {
        PhysiqueBriques::groupe (g, waveCaptionArea, "WAVE", 1.0f);
        legende (g, lfoSyncButton, "KEY SYNC", "restart per note");
        attribue (g, { { "VIBRATO", b105, SynthUI::TEXT_MID }, { " moves the pitch.\n", n105, SynthUI::TEXT_LO },
                       { "TREMOLO", b105, SynthUI::TEXT_MID }, { " moves the level.", n105, SynthUI::TEXT_LO } },
                  lfoNoteArea, 2.0f);
    }

    PhysiqueBriques::carte (g, playCardArea, {}, {}, true);
    if (cardPage == 0)
    {
        PhysiqueBriques::groupe (g, mpeCaptionArea, "PITCH", 1.0f);
        // The range is rounded the same way as in the key, so the printed number changes when the
        // key does.
        const int B = FmUI::arrondiLoin (p.get (FmIdx::bend));
        attribue (g, { { "Each note bends on its own", b105, SynthUI::TEXT_MID },
                       { " (MPE pitch bend, range " + juce::String (B) + " st).\n\n", n105, SynthUI::TEXT_LO },
                       { "Keyboard without MPE: pressure and slide stay at rest.\n", n105, SynthUI::TEXT_LO },
                       { "Any knob on this page: ", n105, SynthUI::TEXT_MID },
                       { u8 ("right-click \xe2\x80\xba Play controls, LFO, Envelope, Macro."), n105, SynthUI::TEXT_LO } },
                  mpeNoteArea, 2.0f);
    }
    else if (cardPage == 1)
    {
        PhysiqueBriques::groupe (g, voicesCaptionArea, "VOICES", 1.0f);
        attribue (g, { { "TRANSPOSE belongs to the voice: it is saved with it and read from the .syx bank.", n105, SynthUI::TEXT_LO } },
                  voicesNoteArea);
    }
    else
    {
        PhysiqueBriques::groupe (g, filterCaptionArea, "FILTER", 1.0f);
        PhysiqueBriques::groupe (g, outputCaptionArea, "OUTPUT", 1.0f);
        g.setColour (SynthUI::TEXT_LO);
        g.setFont (n105);
        // The clamp keeps an out-of-range filter type from indexing past the four buttons. The
        // note is the tooltip of the chosen button, so both texts are edited in one place.
        const int m = juce::jlimit (0, 3, FmUI::arrondiLoin (p.get (FmIdx::filterType)));
        texteAjuste (g, filterButtons[(size_t) m].getTooltip(), filterNoteArea, 3);
    }
}

void FmEditor::paintOverChildren (juce::Graphics& g)
{
    // The discs belong to the sliders of play card page 0, so they are left out on other pages.
    // They are not part of the kept picture and are drawn again on each call.
    if (! pageFm() || cardPage != 0)
        return;
    for (auto [row, couleur] : { std::pair<juce::Component*, juce::Colour> { &pressBrightSlider, vert },
                                 { &pressVibSlider, vert }, { &slideSlider, rouge } })
    {
        const auto b = row->getBounds();
        // The sliders start 20 to the right of the card's captions, and the disc uses that margin:
        // it begins 18 before the slider and is 13 wide, so 5 stay free between them.
        const juce::Rectangle<float> disque ((float) b.getX() - 18.0f, (float) b.getY() + 0.5f, 13.0f, 13.0f);
        // The fill has about a quarter of full opacity (64 of 255), and the outline is then drawn
        // over it in the solid colour.
        g.setColour (couleur.withAlpha ((juce::uint8) 0x40));
        g.fillEllipse (disque);
        g.setColour (couleur);
        g.drawEllipse (disque, 1.5f);
    }
}
