/*
 * Paints the static layer under the DNA tab's controls, as a picture that is redrawn only on
 * change. Each paint runs in three steps: readFace turns the engine's and the panel's state into
 * the strings, colours and flags of face, stillChanged puts these and the layout into a key, and
 * paintStill draws from them when the picture has to be made again. The order matters, since both
 * later steps read face. A few values, such as the areas and texteScoreModele, bypass face and are
 * read from the panel by both the key and the drawing.
 */
#include "ui/dna/DNABackdrop.h"
#include "ui/dna/DNAPanel.h"
#include "engines/dna/DNAEngine.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "engines/dna/DNAInterpolator.h"
#include "engines/dna/edit/DNAPaireAB.h"
#include "engines/dna/edit/DNATabTextes.h"
#include "ui/kit/OpaqueCover.h"
#include "ui/style/SynthUI.h"

namespace
{
// Serves both as the visible separator and as the mark at which wholePieces cuts, so texts meant
// for that function have to be joined with exactly this string. smallDot has fewer spaces and does
// not count as a cut.
const juce::String point (juce::CharPointer_UTF8 ("   \xc2\xb7   "));
const juce::String smallDot (juce::CharPointer_UTF8 ("  \xc2\xb7  "));
/** The load line's fixed green and red. */
juce::Colour green() { return juce::Colour (0xff55cc88); }
// Shared by a failed load and by analysis errors.
juce::Colour red() { return juce::Colour (0xffe05555); }

/** The longest head of `text`'s pieces (parted by `point`) that fits `width` in `font`, drawn
    after a point: the pieces that do not fit are left out whole, never ended early. Empty when
    not even the first fits. */
juce::String wholePieces (const juce::String& text, const juce::Font& font, int width)
{
    juce::String shown;
    auto rest = text;
    while (rest.isNotEmpty())
    {
        const int cut = rest.indexOf (point);
        const auto piece = cut >= 0 ? rest.substring (0, cut) : rest;
        const auto longer = shown + point + piece;
        // The whole candidate is measured, leading separator included, so the result can be drawn
        // straight after another text. If "a" and "b" fit but "c" does not, the result is a point,
        // "a", a point and "b".
        if (font.getStringWidthFloat (longer) > (float) width)
            break;
        shown = longer;
        // Skips the separator just found; after the last piece rest becomes empty, which ends the
        // loop.
        rest = cut >= 0 ? rest.substring (cut + point.length()) : juce::String();
    }
    return shown;
}

juce::StringArray noteNames (const std::vector<int>& notes)
{
    juce::StringArray out;
    for (int n : notes)
        out.add (DNAInstrumentLoader::nomNote (n));
    return out;
}

/** The MODEL card's two header texts. */
std::pair<juce::String, juce::String> modelTexts (const DNAPanel& panel, const DNAInstrument* instrument)
{
    const int zone = panel.zoneChoisie;
    // The selection may be -1 or lie past the end of a smaller instrument loaded since. All the
    // indexing by zone below relies on this test.
    if (instrument == nullptr || zone < 0 || (size_t) zone >= instrument->zones.size())
        return { "no cell selected", {} };
    const auto& z = instrument->zones[(size_t) zone];
    const bool ready = DNAPaireAB::jouable (*instrument, zone);
    const auto description = ready ? DNATabTextes::descriptionModele (*instrument, zone) : juce::String();
    // Mode 1 edits all cells together: the first text counts the playable zones only, while the
    // second names the selected cell, whose values the sliders show.
    if (panel.reglages.modeEdition == 1)
    {
        int count = 0;
        for (size_t i = 0; i < instrument->zones.size(); ++i)
            count += DNAPaireAB::jouable (*instrument, (int) i) ? 1 : 0;
        return { "ALL " + juce::String (count) + " CELLS" + point + "the whole keyboard",
                 "each cell keeps its own difference" + point + "the sliders show " + DNATabTextes::texteCase (z.note, z.layer) };
    }
    auto text1 = DNATabTextes::texteCase (z.note, z.layer);
    DNARegion region;
    // When no region can be worked out for the cell, the title keeps just its note and layer.
    if (DNARegion::deCase (*instrument, zone, region))
    {
        // The bounds start crossed, so that the first note found replaces both.
        int lo = 127, hi = 0;
        for (int n : instrument->anchors) { lo = std::min (lo, n); hi = std::max (hi, n); }
        for (const auto& other : instrument->zones) { lo = std::min (lo, other.note); hi = std::max (hi, other.note); }
        const bool any = ! instrument->anchors.empty() || ! instrument->zones.empty();
        // For notes between 21 and 108 this is the range of the grid's key strip: one octave
        // beyond the outer notes, kept within the same limits. With a lowest note of 40 the keys
        // start at 28, so a cell playing from key 0 is announced from 28, as the strip shows it.
        const int shownLo = ! any || lo < 34 ? 21 : lo - 12, shownHi = ! any || hi >= 96 ? 108 : hi + 12;
        text1 << point << "keys " << DNAInstrumentLoader::nomNote (std::max (region.playLow, shownLo))
              << juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x93")) << DNAInstrumentLoader::nomNote (std::min (region.playHigh, shownHi));
    }
    // Mode 0 edits one cell and has no use for the played note; what follows is for the remaining
    // mode, which follows the keyboard.
    if (panel.reglages.modeEdition == 0)
        return { text1, ready ? description : juce::String ("not ready yet") };
    // A negative note means that none has been played yet.
    if (panel.reglages.derniereNote < 0)
        return { text1, "FOLLOW: play a note" };
    auto text2 = "you played " + DNAInstrumentLoader::nomNote (panel.reglages.derniereNote);
    // The weight is the share of anchor, and other gets the rest: 0.75 reads as 75 % of the first
    // note and 25 % of the second. With an anchor alone, no shares are written.
    const auto cell = DNARegion::noteJouee (*instrument, panel.reglages.derniereNote, panel.reglages.derniereVelocite);
    if (cell.anchor < 0)
        text2 << ": no cell is ready";
    else if (cell.other >= 0)
        text2 << ": " << juce::roundToInt (100.0f * cell.weight) << " % " << DNAInstrumentLoader::nomNote (instrument->zones[(size_t) cell.anchor].note)
              << " + " << juce::roundToInt (100.0f * (1.0f - cell.weight)) << " % "
              << DNAInstrumentLoader::nomNote (instrument->zones[(size_t) cell.other].note);
    if (ready)
        text2 << point << description;
    return { text1, text2 };
}
} // namespace

void DNABackdrop::paint (juce::Graphics& g, const DNAPanel& panel)
{
    // The cards and their texts change only with what they show (a load, a selection, a score, the
    // loop's place): between those they are one copy, under the tab's controls.
    readFace (panel);
    // stillChanged has to run after readFace: with the two swapped, the key would be built from
    // the texts of the previous paint and a change would show one paint late.
    still.draw (g, panel.getLocalBounds(), stillChanged (panel), [this, &panel] (juce::Graphics& pg) { paintStill (pg, panel); });
}

void DNABackdrop::readFace (const DNAPanel& panel)
{
    auto& f = face;
    // One copy of the pointer serves the whole read, so that the texts all describe the same
    // instrument even if the slot receives another one meanwhile.
    const auto instrument = panel.moteur.slot.courant();
    const auto analysis = panel.moteur.analysis.etat();
    f.hover = panel.dropHover;

    // DNA INSTRUMENT
    f.hasInstrument = instrument != nullptr;
    f.name = instrument != nullptr ? instrument->name : juce::String ("No instrument loaded");
    // face lives on between paints, so the optional texts are emptied first; otherwise those of an
    // instrument no longer loaded would stay.
    f.details = {};
    f.warnings = {};
    if (instrument != nullptr)
    {
        juce::StringArray layers;
        for (const auto& l : instrument->velocityLayers)
            layers.add (l.name);
        const auto anchors = noteNames (instrument->anchors);
        // Missing parts show as "-" rather than being dropped, so the four pieces keep their
        // places.
        f.details = (instrument->family.isEmpty() ? juce::String ("-") : instrument->family) + point + "formatVersion "
                    + juce::String (instrument->formatVersion) + point + "anchors "
                    + (anchors.isEmpty() ? juce::String ("-") : anchors.joinIntoString (" ")) + point + "layers "
                    + (layers.isEmpty() ? juce::String ("-") : layers.joinIntoString (" "));
        if (! instrument->warnings.isEmpty())
            f.warnings = juce::String (instrument->warnings.size()) + " warning(s): " + instrument->warnings.joinIntoString (smallDot);
    }
    f.folder = panel.moteur.watcher.folder.getFullPathName();
    const auto& w = panel.moteur.watcher;
    const auto when = juce::Time (w.lastLoadTime).formatted ("%H:%M:%S");
    f.loadLine = {};
    // Three cases: a good load gives the green line, a failed one with a time gives the red line,
    // and a time of 0 without success leaves the line empty. In the last case loadColour keeps its
    // old value, which paintStill does not use for an empty line.
    if (w.lastLoadOk)
    {
        f.loadColour = green();
        f.loadLine = "Loaded at " + when + point + "watching the folder every 500 ms" + point + "loads: " + juce::String (w.loadCount);
    }
    else if (w.lastLoadTime != 0)
    {
        f.loadColour = red();
        // The note in brackets is added only while an instrument is still in the slot, as after a
        // failed reload.
        f.loadLine = "Error at " + when + ": " + w.message + (instrument != nullptr ? "   (keeping the version loaded before)" : "");
    }

    // ZONES
    f.zonesColour = analysis.errors.isEmpty() ? SynthUI::TEXT_MID : red();
    f.zonesMessage = analysis.message + (analysis.errors.isEmpty() ? juce::String() : "   " + analysis.errors.joinIntoString (smallDot));

    // MODEL
    std::tie (f.modelText1, f.modelText2) = modelTexts (panel, instrument.get());
    const bool selected = instrument != nullptr && panel.zoneChoisie >= 0 && (size_t) panel.zoneChoisie < instrument->zones.size();
    // False only for a selected zone that cannot play. With nothing selected the names stay, and
    // the building of the reason below can count on a non-null instrument.
    f.knobNames = ! selected || DNAPaireAB::jouable (*instrument, panel.zoneChoisie);
    f.reason = {};
    if (! f.knobNames)
        f.reason = "This zone cannot play yet: "
                   + (panel.zoneChoisie < instrument->zoneStatus.size() ? instrument->zoneStatus[panel.zoneChoisie] : juce::String()) + ".";

    // LISTEN A/B
    f.loops = panel.moteur.ab.playing.load();
    // Held within 0 to 1 because paintStill multiplies the bar's width by it.
    f.loopPosition = juce::jlimit (0.0f, 1.0f, panel.moteur.ab.position.load());
    const bool ready = instrument != nullptr && DNAPaireAB::jouable (*instrument, panel.zoneChoisie);
    // A running loop takes precedence over the other texts. The "Not ready" case comes last, when
    // an instrument exists and the zone has an entry in zoneStatus, so it can index that list
    // without another test.
    if (f.loops)
        f.abLine = panel.moteur.ab.modelSide.load() ? "Now: B, the DNA string" : "Now: A, the sample";
    else if (ready || instrument == nullptr || panel.zoneChoisie < 0 || panel.zoneChoisie >= instrument->zoneStatus.size())
        f.abLine = "Loop the note: A = the sample, B = the DNA string, same level.";
    else
        f.abLine = "Not ready: this zone is " + instrument->zoneStatus[panel.zoneChoisie] + (analysis.running ? " (being analysed now...)" : "");
    // The level of B is added only when the slot holds a pair, whether or not the loop is running.
    if (const auto pair = panel.moteur.ab.slot.courant())
        f.abLine << point << "B level " << DNATabTextes::niveauB (pair->gainDb);
    if (panel.listenCard.texteScoreAB.isNotEmpty())
        f.abLine << point << panel.listenCard.texteScoreAB;

    f.inspectorTitle = "INSPECTOR";
    if (selected)
        f.inspectorTitle << point << DNATabTextes::noteEtNumero (instrument->zones[(size_t) panel.zoneChoisie].note) << "  "
                         << instrument->zones[(size_t) panel.zoneChoisie].layer;
}

// A value that paintStill draws but this key lacks would leave the old picture on screen when it
// changes, so a new text or area on a card needs its entry here as well.
bool DNABackdrop::stillChanged (const DNAPanel& panel)
{
    const auto& f = face;
    auto& k = stillKey;
    k.begin();
    k.add (panel.getLocalBounds()).addEditorPalette();
    for (const auto r : { panel.headerArea, panel.zonesArea, panel.modelArea, panel.playArea, panel.outputArea, panel.abArea,
                          panel.listenCard.textArea, panel.inspectorArea })
        k.add (r);
    for (const auto& r : panel.reglages.knobLabelAreas)
        k.add (r);
    // The button's x position is part of the key because the MODEL card's header texts are cut to
    // end before it.
    k.add (panel.reglages.boutonUneCase.getX()).add ((int) f.hover).add ((int) f.hasInstrument).add ((int) f.knobNames).add ((int) f.loops);
    // The position counts only while the bar is visible; a change of it with the loop stopped
    // causes no redraw.
    if (f.loops)
        k.add ((double) f.loopPosition);
    k.add (f.loadColour).add (f.zonesColour);
    for (const auto* t : { &f.name, &f.details, &f.folder, &f.loadLine, &f.warnings, &f.zonesMessage, &f.modelText1,
                           &f.modelText2, &f.reason, &f.abLine, &f.inspectorTitle })
        k.add (*t);
    // Added from the panel itself, since paintStill draws this text without going through face.
    k.add (panel.texteScoreModele);
    return k.changed();
}

void DNABackdrop::paintStill (juce::Graphics& g, const DNAPanel& panel)
{
    const auto& f = face;
    {
        // The cards cover most of the page: the page colour goes only around them.
        juce::Graphics::ScopedSaveState around (g);
        // The exclusions narrow the clip region, which the saved state restores at the end of the
        // block; without that the cards drawn next would be clipped away too.
        for (const auto& card : { panel.headerArea, panel.zonesArea, panel.modelArea, panel.playArea, panel.outputArea, panel.abArea,
                                  panel.inspectorArea })
            excludeCardInside (g, card, SynthUI::CARD);
        g.fillAll (SynthUI::PAGE);
    }
    if (f.hover)
    {
        // Recordings hover over the tab: the grid's card shows where they go.
        g.setColour (SynthUI::ACCENT);
        // Grown by 2 and drawn 2 thick, the frame lies wholly outside the card, so drawing the
        // card afterwards does not cover it.
        g.drawRect (panel.zonesArea.expanded (2), 2);
    }

    // DNA INSTRUMENT
    SynthUI::drawCard (g, panel.headerArea, "DNA INSTRUMENT", 24, {});
    {
        // Splits the header into a right column of up to 360 pixels for the warnings and the rest
        // for the other texts. A card 900 wide gives inner 872, r 360 and left 512; one of 328 or
        // less gives left 0.
        const int inner = std::max (panel.headerArea.getWidth() - 28, 0), r = std::min (inner, 360), left = inner - r;
        int x = panel.headerArea.getX() + 14, y = panel.headerArea.getY() + 30;
        const int h1 = std::min (std::max (panel.headerArea.getHeight() - 30, 0), 24);
        g.setFont (juce::Font (17.0f, juce::Font::bold));
        g.setColour (SynthUI::TEXT_HI);
        g.drawText (f.name, x, y, std::max (left - 200, 0), h1, juce::Justification::centredLeft, true);
        y += h1;
        if (f.hasInstrument)
        {
            g.setFont (SynthUI::labelFont());
            g.setColour (SynthUI::TEXT_MID);
            g.drawText (f.details, x, y, std::max (left, 0), 20, juce::Justification::centredLeft, true);
            // y moves only when the details are drawn, so without an instrument the folder and
            // load lines close up by 20 pixels.
            y += 20;
        }
        g.setFont (SynthUI::valueFont());
        g.setColour (SynthUI::TEXT_LO);
        g.drawText (f.folder, x, y, std::max (left, 0), 18, juce::Justification::centredLeft, true);
        y += 18;
        g.setFont (SynthUI::labelFont());
        if (f.loadLine.isNotEmpty())
        {
            g.setColour (f.loadColour);
            g.drawFittedText (f.loadLine, x, y, std::max (left, 0), 20, juce::Justification::centredLeft, 1, 0.8f);
        }
        if (f.warnings.isNotEmpty())
        {
            g.setColour (SynthUI::ACCENT);
            g.drawFittedText (f.warnings, panel.headerArea.getX() + left + 26, panel.headerArea.getY() + 64, r - 24,
                              panel.headerArea.getHeight() < 65 ? 0 : panel.headerArea.getHeight() - 64, juce::Justification::topLeft, 3, 0.85f);
        }
    }

    // ZONES
    // The tab takes no dropped samples yet: the title does not invite them.
    SynthUI::drawCard (g, panel.zonesArea, "ZONES", 24, {});
    {
        // The two lines share a band of at most 42 pixels, 4 above the card's bottom: 20 for the
        // analysis message and up to 22 for the score. On a lower card the score line loses its
        // height first.
        const int band = std::min (std::max (panel.zonesArea.getHeight() - 4, 0), 42);
        const juce::Rectangle<int> r (panel.zonesArea.getX() + 14, panel.zonesArea.getBottom() - 4 - band, std::max (panel.zonesArea.getWidth() - 28, 0), band);
        g.setFont (SynthUI::labelFont());
        g.setColour (f.zonesColour);
        const int first = std::min (20, r.getHeight());
        g.drawFittedText (f.zonesMessage, r.getX(), r.getY(), r.getWidth(), first, juce::Justification::centredLeft, 1, 0.8f);
        g.setFont (SynthUI::valueFont());
        g.setColour (SynthUI::TEXT_HI);
        g.drawFittedText (panel.texteScoreModele, r.getX(), r.getY() + first, r.getWidth(), r.getHeight() - first,
                          juce::Justification::centredLeft, 1, 0.75f);
    }

    // MODEL
    SynthUI::drawCard (g, panel.modelArea, "MODEL", 24, {});
    {
        // The header texts stop 12 pixels before the button and start 92 from the card's left
        // edge, on the same line as the title.
        const int limit = panel.reglages.boutonUneCase.getX() - 12;
        int x = panel.modelArea.getX() + 92;
        const juce::Font bold (13.0f, juce::Font::bold);
        g.setFont (bold);
        g.setColour (SynthUI::ACCENT);
        // The first text takes its measured width, up to the limit, and the second gets what
        // remains: with x at 192 and a limit of 500, a first text of 200 leaves 108.
        const int w1 = std::min (bold.getStringWidth (f.modelText1) + 2, std::max (limit - x, 0));
        g.drawText (f.modelText1, x, panel.modelArea.getY(), w1, 24, juce::Justification::centredLeft, true);
        x += w1;
        if (f.modelText2.isNotEmpty())
        {
            g.setFont (SynthUI::labelFont());
            g.setColour (SynthUI::TEXT_MID);
            g.drawText (wholePieces (f.modelText2, SynthUI::labelFont(), std::max (limit - x, 0)), x, panel.modelArea.getY(),
                        std::max (limit - x, 0), 24, juce::Justification::centredLeft, true);
        }
        if (f.knobNames)
        {
            g.setFont (SynthUI::captionFont());
            g.setColour (SynthUI::TEXT_LO);
            const auto& rows = DNAParamsBuilder::reglages();
            // Label j belongs to setting j, so both lists have to keep the same order; the shorter
            // one ends the loop.
            for (size_t j = 0; j < panel.reglages.knobLabelAreas.size() && j < rows.size(); ++j)
                g.drawText (rows[j].name, panel.reglages.knobLabelAreas[j].withHeight (14), juce::Justification::centredLeft, true);
        }
        else
        {
            g.setFont (SynthUI::labelFont());
            g.setColour (SynthUI::TEXT_MID);
            g.drawFittedText (f.reason, panel.modelArea.getX() + 14, panel.modelArea.getY() + 32,
                              panel.modelArea.getWidth() - 28, panel.modelArea.getHeight() - 32, juce::Justification::topLeft, 3);
        }
    }

    SynthUI::drawCard (g, panel.playArea,
                       juce::String (juce::CharPointer_UTF8 ("PLAY   \xc2\xb7   saved with the preset   \xc2\xb7   right-click a knob to modulate it")), 24, {});
    SynthUI::drawCard (g, panel.outputArea, juce::String (juce::CharPointer_UTF8 ("OUTPUT   \xc2\xb7   filter, level, meter")), 24, {});

    // LISTEN A/B
    SynthUI::drawCard (g, panel.abArea, "LISTEN A/B", 24, {});
    {
        const auto& abTextArea = panel.listenCard.textArea;
        g.setFont (SynthUI::labelFont());
        g.setColour (f.loops ? SynthUI::TEXT_HI : SynthUI::TEXT_MID);
        // The 6 pixels taken off the bottom keep the text clear of the progress bar, which is up
        // to 3 high.
        g.drawFittedText (f.abLine, abTextArea.withTrimmedBottom (6), juce::Justification::topLeft, 5, 0.8f);
        if (f.loops)
        {
            const int bar = std::min (abTextArea.getHeight(), 3);
            g.setColour (SynthUI::TRACK);
            g.fillRect (abTextArea.getX(), abTextArea.getBottom() - bar, abTextArea.getWidth(), bar);
            g.setColour (SynthUI::ACCENT);
            // The filled part uses float coordinates, so it can advance by less than a pixel: 200
            // wide at position 0.25 fills 50.
            g.fillRect ((float) abTextArea.getX(), (float) (abTextArea.getBottom() - bar), abTextArea.getWidth() * f.loopPosition, (float) bar);
        }
    }

    SynthUI::drawCard (g, panel.inspectorArea, f.inspectorTitle, 24, {});
}
