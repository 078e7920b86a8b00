/*
 * Shows the five takes of the current preset and lets the mouse play, store, open or render them.
 * The panel works from a cached picture of the disk: poll compares the preset, its files, the
 * selection count and the playing state with what it last saw, and repaints on a difference.
 * Painting and the mouse handlers read only that cache for the takes' state. Setting relire asks
 * the next poll to read the takes again, and enRendu remembers which slots wait for a rendering.
 * codeA turns a mouse position into one number that hovering, clicking and the tooltip share.
 */
#include "ui/midi/PanneauPrises.h"
#include "ui/kit/Showing.h"
#include "library/TakeSlots.h"
#include "ui/midi/PianoRollComponent.h"
#include "ui/style/Palette.h"

const char* const PanneauPrises::previewsElsewhereText = "Previews play and render in the bank panel";

namespace
{
void texte (juce::Graphics& g, const juce::String& s, juce::Rectangle<float> r, juce::Justification j = juce::Justification::centredLeft)
{
    g.drawText (s, r, j, true);
}

void points (juce::Graphics& g, float w, float cy, juce::Colour c)
{
    g.setColour (c);
    for (float x : { w - 19.0f, w - 15.0f, w - 11.0f })
        g.fillEllipse (x - 1.2f, cy - 1.2f, 2.4f, 2.4f);
}
} // namespace

PanneauPrises::PanneauPrises()
{
    setName ("takesPanel");
    // Sets the properties once so they exist before the first poll.
    updateProperties();
}

PanneauPrises::~PanneauPrises() = default;

juce::Font PanneauPrises::police (float size, bool bold)
{
    return juce::Font (size, bold ? juce::Font::bold : juce::Font::plain);
}

// Returns 0 to 4 for a take's row, 100 for the fold button, 101 for the header's menu, 102 for the
// save button and -1 for nothing. Rows are 32 pixels high from y = 82, with the lower edge left
// out: y = 113 is row 0 and y = 114 is row 1. The numbers repeat those in paint and dessinerLigne,
// so move both together. Without a preset no row can be hit.
int PanneauPrises::codeA (juce::Point<int> p) const
{
    const int w = getWidth();
    auto in = [p] (int l, int t, int r, int b) { return p.x >= l && p.x < r && p.y >= t && p.y < b; };
    if (in (4, 6, 26, 28))
        return 100;
    if (in (w - 26, 6, w - 4, 28))
        return 101;
    if (! presetPose())
    {
        // The button is at most 96 wide and ends 6 pixels from the right edge: at a width of 252
        // it runs from 150 to 246.
        const int bw = std::min (std::max (w - 12, 0), 96);
        const int bx = std::max (w - 12, 0) + 6 - bw;
        return in (bx, 59, bx + bw, 79) ? 102 : -1;
    }
    for (int r = 0; r < 5; ++r)
        if (in (0, 82 + 32 * r, w, 114 + 32 * r))
            return r;
    return -1;
}

// isVisible tells only of this panel's own flag, so the ticker may run inside a hidden page;
// frameTick makes the wider check before it polls.
void PanneauPrises::visibilityChanged() { PollTicker::follow (*this, isVisible(), 200); }
void PanneauPrises::parentHierarchyChanged() { PollTicker::follow (*this, isVisible(), 200); }

bool PanneauPrises::frameTick()
{
    // Visible inside a hidden page: nothing to look at until the page shows.
    return Showing::now (*this) && poll();
}

// Returns true when something the user can see has changed. The order counts: the preset and its
// takes are read first, because the checks of the WAV files below use the new preset.
bool PanneauPrises::poll()
{
    bool mustRepaint = false;
    // The ten-second re-read repaints without counting as a change: it is routine, and the poll
    // ticker need not look closely after it.
    bool reread = false;
    const auto p = presetCourant ? presetCourant() : juce::File();
    const bool otherPreset = p != preset;
    // The waiting slots belong to the preset that was just left.
    if (otherPreset)
        enRendu.clear();
    const auto now = juce::Time::getMillisecondCounter();
    // The unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFF00 to
    // 0x100 it gives 512, not a huge or negative gap.
    if (otherPreset || relire || (juce::uint32) (now - derniereLecture) > 10000)
    {
        // True only when the ten seconds alone caused the reading, not a new preset or a request
        // through relire.
        reread = ! otherPreset && ! relire;
        preset = p;
        // A preset that is not on disk gives an empty state, so rows of the last preset don't
        // linger.
        etat = isFileOnDisk (p) ? PresetPreviewRenderer::lireEtatPrises (p) : EtatPrises {};
        lecteurs = etat.lecteurs();
        derniereLecture = now;
        relire = false;
        mustRepaint = ! reread;
    }
    const int n = nbNotesChoisies ? nbNotesChoisies() : 0;
    if (n != notesChoisies)
    {
        notesChoisies = n;
        mustRepaint = true;
    }
    for (int i = 0; i < 5; ++i)
    {
        // The WAV files are looked at on every poll, not just at the ten-second reading, so a
        // finished preview shows up soon. Without a preset the file is empty and every slot counts
        // as missing.
        const auto wav = presetPose() ? PresetPreviewRenderer::previewWavFileFor (preset, i) : juce::File();
        const bool present = isFileOnDisk (wav);
        const bool playing = present && wavEnLecture && wavEnLecture (wav);
        if (present != wavPresent[i] || playing != wavJoue[i])
        {
            wavPresent[i] = present;
            wavJoue[i] = playing;
            mustRepaint = true;
        }
        // A WAV that turns up for a waiting slot ends the wait. If the cache knows no MIDI file
        // for the slot, it may have been written since the last reading, so a new one is asked
        // for; it happens on the next poll, as this one is past that step.
        if (present && enRendu.waiting (i))
        {
            enRendu.end (i);
            mustRepaint = true;
            if (! isFileOnDisk (etat.prises[(size_t) i].midi))
                relire = true;
        }
    }
    // A rendering that never produced its file is given up: its row stops reading "rendering…".
    if (enRendu.expire (now))
        mustRepaint = true;
    // A routine reading refreshes the picture too, but the return value leaves it out.
    if (mustRepaint || reread)
    {
        updateProperties();
        repaint();
    }
    return mustRepaint;
}

// Publishes the preset's name and one state word per slot, in slot order and joined with spaces,
// so the panel's state can be read from its properties without looking at the pixels. Call it
// after any change to the cached state or to enRendu.
void PanneauPrises::updateProperties()
{
    juce::StringArray words;
    for (int i = 0; i < 5; ++i)
        words.add (TakeSlots::stateWord (isFileOnDisk (etat.prises[(size_t) i].midi), wavPresent[i], wavJoue[i], isRendering (i)));
    getProperties().set ("preset", presetPose() ? preset.getFileNameWithoutExtension() : juce::String());
    getProperties().set ("slots", words.joinIntoString (" "));
}

void PanneauPrises::mouseMove (const juce::MouseEvent& e)
{
    const int code = codeA (e.getPosition());
    // Repaints only when the pointer enters another zone, not on every move.
    if (code != survol)
    {
        survol = code;
        repaint();
    }
}

void PanneauPrises::mouseExit (const juce::MouseEvent&)
{
    if (survol != -1)
    {
        survol = -1;
        repaint();
    }
}

juce::String PanneauPrises::getTooltip()
{
    // Explains a click that would do nothing: the pointer is on a row, no notes are selected, so
    // the click would play, and previews are not possible here. With notes selected the click
    // stores them, and no tooltip is needed.
    if (survol >= 0 && survol < 5 && notesChoisies < 1 && ! previewsPossible())
        return previewsElsewhereText;
    return {};
}

void PanneauPrises::paint (juce::Graphics& g)
{
    using namespace SynthUI;
    const float w = (float) getWidth(), h = (float) getHeight();
    g.setColour (INSET);
    g.fillRoundedRectangle (0, 0, w, h, 4.0f);
    g.setColour (BORDER);
    // The half-pixel inset puts the one-pixel line on whole pixels, so it stays sharp.
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (w - 1, 0.0f), std::max (h - 1, 0.0f), 4.0f, 1.0f);

    if (survol == 100)
    {
        g.setColour (TRACK);
        g.fillRoundedRectangle (4, 6, 22, 22, 4.0f);
    }
    juce::Path chevrons;
    for (float x : { 14.5f, 19.5f })
    {
        chevrons.startNewSubPath (x, 13);
        chevrons.lineTo (x - 4, 17);
        chevrons.lineTo (x, 21);
    }
    g.setColour (survol == 100 ? TEXT_HI : TEXT_MID);
    g.strokePath (chevrons, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    g.setFont (police (9, true));
    g.setColour (TEXT_LO);
    texte (g, "TAKES OF", { 30, 5, w - 60, 11 });
    g.setFont (police (14, true));
    g.setColour (presetPose() ? TEXT_HI : TEXT_LO);
    texte (g, presetPose() ? preset.getFileNameWithoutExtension() : juce::String ("No saved preset"), { 30, 16, w - 60, 18 });

    // The menu dots appear only with a preset, as mouseDown ignores code 101 without one.
    if (presetPose())
    {
        if (survol == 101)
        {
            g.setColour (TRACK);
            g.fillRoundedRectangle (w - 26, 6, 22, 22, 4.0f);
        }
        points (g, w, 17, survol == 101 ? TEXT_HI : TEXT_MID);
        g.setFont (police (11, false));
        g.setColour (TEXT_MID);
        texte (g, TakeSlots::summary (etat, lecteurs), { 8, 37, w - 16, 14 });
        g.setColour (BORDER);
        g.fillRect (0.0f, 55.0f, w, 1.0f);
    }

    if (! presetPose())
    {
        // The same sums as in codeA, so the drawn button and the area that reacts to the click
        // coincide.
        const float bw = std::min (std::max (w - 12, 0.0f), 96.0f);
        const float bx = std::max (w - 12, 0.0f) + 6 - bw;
        g.setFont (police (10.5f, false));
        g.setColour (TEXT_LO);
        // Beside the button: on two lines where one does not hold it.
        g.drawFittedText ("Save the preset to give it takes",
                          juce::Rectangle<float> (8, 56, std::max (std::max (w - 8, 0.0f) - 104, 0.0f), 26).toNearestInt(),
                          juce::Justification::centredLeft, 2, 1.0f);
        g.setColour (survol == 102 ? TRACK : CARD);
        g.fillRoundedRectangle (bx, 59, bw, 20, 4.0f);
        g.setColour (ACCENT);
        g.drawRoundedRectangle (bx + 0.5f, 59.5f, std::max (bw - 1, 0.0f), 19, 4.0f, 1.0f);
        g.setFont (police (10.5f, true));
        texte (g, "Save preset.", { bx, 59, bw, 20 }, juce::Justification::centred);
    }
    else if (notesChoisies < 1)
    {
        g.setFont (police (10.5f, false));
        g.setColour (TEXT_LO);
        texte (g, "Select notes, then click a take to store them", { 8, 56, std::max (w - 8, 0.0f), 26 });
    }
    else
    {
        g.setColour (ACCENT);
        g.fillRect (0.0f, 56.0f, w, 26.0f);
        g.setFont (police (11, true));
        g.setColour (CARD);
        // fromUTF8 is needed because the text holds bytes outside ASCII.
        texte (g, juce::String (notesChoisies) + (notesChoisies == 1 ? " note" : " notes") + juce::String::fromUTF8 ("  \xc2\xb7  click a take to store them"),
               { 8, 56, std::max (w - 8, 0.0f), 26 });
    }
    for (int r = 0; r < 5; ++r)
        dessinerLigne (g, r);
}

// Draws row r from the cached state. Row 2, for example, starts at y = 146 with its middle at 162.
// Without a preset only the dividing line is drawn.
void PanneauPrises::dessinerLigne (juce::Graphics& g, int r)
{
    using namespace SynthUI;
    const float w = (float) getWidth();
    const float t = 82.0f + 32.0f * (float) r, cy = t + 16.0f;
    const auto& take = etat.prises[(size_t) r];
    const bool midi = isFileOnDisk (take.midi);
    // In this mode a click stores the selection, so the hovered row is tinted with the accent and
    // names that action instead of the take.
    const bool store = notesChoisies >= 1 && presetPose();

    if (survol == r)
    {
        g.setColour (store ? ACCENT.withAlpha ((juce::uint8) 0x40) : TRACK);
        g.fillRect (0.0f, t, w, 32.0f);
    }
    g.setColour (BORDER.withAlpha ((juce::uint8) 0x99));
    g.fillRect (6.0f, t + 31, w - 12, 1.0f);
    if (! presetPose())
        return;

    // The mark shows the WAV, not the MIDI file: two bars while it plays, a filled triangle when
    // it exists and an outlined one when it doesn't.
    g.setColour (wavPresent[r] ? (wavJoue[r] ? ACCENT : TEXT_HI) : TEXT_LO);
    if (wavJoue[r])
    {
        g.fillRect (12.0f, cy - 4.5f, 3.0f, 9.0f);
        g.fillRect (17.0f, cy - 4.5f, 3.0f, 9.0f);
    }
    else
    {
        juce::Path tri;
        tri.addTriangle (12.5f, cy - 5, 12.5f, cy + 5, 21, cy);
        if (wavPresent[r])
            g.fillPath (tri);
        else
            g.strokePath (tri, juce::PathStrokeType (1.0f));
    }

    const juce::String label = "T" + juce::String (r + 1);
    auto badge = PianoRollComponent::markerColour (label);
    // The badge shows the MIDI file: full colour when there is one, about a quarter of the opacity
    // when there isn't.
    g.setColour (midi ? badge : badge.withAlpha ((juce::uint8) 0x40));
    g.fillRoundedRectangle (30, t + 8, 16, 16, 3.0f);
    g.setFont (police (10.5f, true));
    // The badge colours are bright in every style: a light style's card colour would vanish on them.
    g.setColour (midi ? (DS::isLight() ? TEXT_HI : CARD) : TEXT_LO);
    texte (g, label, { 30, t + 8, 16, 16 }, juce::Justification::centred);

    if (survol == r && store)
    {
        g.setFont (police (11.5f, true));
        g.setColour (TEXT_HI);
        texte (g, juce::String::fromUTF8 ("\xe2\xa4\x93  ") + (midi ? "replace" : "store here"), { 52, t, w - 30 - 52, 32 });
    }
    else
    {
        g.setFont (police (12.5f, false));
        g.setColour (midi ? TEXT_HI : TEXT_LO);
        g.drawText ("Take " + juce::String (r + 1), juce::Rectangle<float> (52, t, 48, 32), juce::Justification::centredLeft, false);

        juce::String status;
        // The first match wins. A running rendering hides the length, and "no notes" is left for a
        // MIDI file that exists but holds none.
        if (isRendering (r))
            status = juce::String::fromUTF8 ("rendering\xe2\x80\xa6");
        else if (take.hasNotes)
            status = TakeSlots::lengthText (take.length);
        else if (! midi)
            status = wavPresent[r] ? "WAV only" : "empty";
        else
            status = "no notes";
        g.setFont (police (11, false));
        g.setColour (take.hasNotes ? TEXT_MID : TEXT_LO);
        texte (g, status, { 102, t, 64, 32 });

        // The tags are laid from right to left, starting beside the menu dots. Text 20 pixels wide
        // makes a tag of 30, so x goes from w - 30 to w - 60, and the next tag ends 4 pixels
        // further left.
        float x = w - 30;
        auto tag = [&] (const juce::String& s, bool filled)
        {
            const auto f = police (9.5f, true);
            const float width = (float) f.getStringWidthFloat (s) + 10;
            x -= width;
            if (filled)
            {
                g.setColour (ACCENT);
                g.fillRoundedRectangle (x, cy - 8, width, 16, 8.0f);
            }
            g.setColour (ACCENT);
            g.drawRoundedRectangle (x + 0.5f, cy - 7.5f, std::max (width - 1, 0.0f), 15, 8.0f, 1.0f);
            g.setFont (f);
            g.setColour (filled ? CARD : ACCENT);
            texte (g, s, { x, cy - 8, width, 16 }, juce::Justification::centred);
            x -= 4;
        };
        if (r == etat.defaultTake && (midi || wavPresent[r]))
            tag ("SITE", false);
        // The number is the position in lecteurs plus one, not the slot's: if the list is 2, 0,
        // then row 0 shows L2 and row 2 shows L1.
        if (const int p = lecteurs.indexOf (r); p >= 0)
            tag ("L" + juce::String (p + 1), true);
    }
    points (g, w, cy, survol == r ? TEXT_HI : TEXT_LO);
}

// The tests run from the general to the particular. Folding works without a preset; past the
// presetPose check only the five rows are left, where the menu comes before storing and storing
// before playing.
void PanneauPrises::mouseDown (const juce::MouseEvent& e)
{
    const int code = codeA (e.getPosition());
    if (code == 100)
    {
        if (plier)
            plier();
        return;
    }
    if (code == 101 && presetPose())
    {
        menus.menuTete();
        return;
    }
    if (! presetPose())
    {
        if (code == 102 && enregistrerPreset)
            enregistrerPreset();
        return;
    }
    if (code < 0 || code > 4)
        return;
    // The last 28 pixels of a row, where the dots are, open the menu with a plain click; elsewhere
    // it takes a popup click.
    if (e.mods.isPopupMenu() || e.getPosition().x > getWidth() - 28)
        menus.menuPrise (code);
    else if (notesChoisies >= 1)
    {
        if (rangerSelection)
            rangerSelection (code);
        enRendu.begin (code, juce::Time::getMillisecondCounter());
        // The new take is not read here; the next poll does that.
        relire = true;
        updateProperties();
        repaint();
    }
    else
        jouer (code);
}

void PanneauPrises::mouseDoubleClick (const juce::MouseEvent& e)
{
    const int code = codeA (e.getPosition());
    // The clicks of a double-click reach mouseDown as well, so with notes selected they have
    // already stored them, and opening the file is left out. The menu strip at the right is left
    // out too.
    if (! presetPose() || code < 0 || code > 4 || notesChoisies >= 1 || e.getPosition().x > getWidth() - 28)
        return;
    const auto midi = etat.prises[(size_t) code].midi;
    if (isFileOnDisk (midi) && ouvrirMidi)
        ouvrirMidi (midi);
}

// Plays the slot's WAV if it is on disk. If not, and the take has notes, it asks for a rendering
// and marks the slot as waiting, but does not play the result when it arrives. An empty slot does
// nothing.
void PanneauPrises::jouer (int slot)
{
    if (! previewsPossible())
        return;
    const auto wav = presetPose() ? PresetPreviewRenderer::previewWavFileFor (preset, slot) : juce::File();
    if (isFileOnDisk (wav))
    {
        if (jouerWav)
            jouerWav (wav);
        repaint();
    }
    else if (etat.prises[(size_t) slot].hasNotes && rendreApercu)
    {
        rendreApercu (preset, slot);
        enRendu.begin (slot, juce::Time::getMillisecondCounter());
        updateProperties();
        repaint();
    }
}

// To be called once a slot's take has been written. The old WAV is deleted first because it holds
// the sound of the earlier notes, and because poll takes any WAV it finds as the end of the
// rendering, which would clear the waiting mark too soon.
void PanneauPrises::apresEcriture (int slot)
{
    if (presetPose())
        PresetPreviewRenderer::previewWavFileFor (preset, slot).deleteFile();
    if (rendreApercu && previewsPossible())
    {
        const auto xml = juce::parseXML (preset);
        const auto midi = PresetPreviewRenderer::demoMidiFileForPreset (preset, slot, xml.get());
        // A slot left without a MIDI file has nothing to render, so it isn't marked as waiting.
        if (isFileOnDisk (midi))
        {
            rendreApercu (preset, slot);
            enRendu.begin (slot, juce::Time::getMillisecondCounter());
        }
    }
    relire = true;
    // Polls at once, so the row shows the new take without waiting for the next tick; relire has
    // to be set before this.
    poll();
}
