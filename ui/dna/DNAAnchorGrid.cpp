/*
 * Draws an instrument's zones as a grid of notes by velocity layers, with a key strip and a
 * footer, and turns clicks into zone indices. montrer takes the instrument and records which
 * sample files exist. colonnes and lignes derive the axes from it at each call, and zoneDe joins
 * the two into the zone index that painting, clicks and the text description share. Nothing here
 * asks for a repaint, so a changed field shows only once the component is painted again.
 */
#include "ui/dna/DNAAnchorGrid.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "ui/style/SynthUI.h"
#include <algorithm>

namespace
{
// Left margin for the layer names, height of the note names and height of a row, in pixels. paint,
// drawKeyBand and zoneEn share them, so that clicks land on the cells as drawn.
constexpr int gauche = 40, haut = 16, rangee = 26;
// Indexed directly by the result of classeConfiance, which therefore has to stay within 0 to 2.
const juce::Colour confidence[3] { juce::Colour (0xff3fa866), juce::Colour (0xffd48a2a), juce::Colour (0xffc0473f) };

const char* stateName (DNATabTextes::EtatCase e)
{
    switch (e)
    {
        case DNATabTextes::EtatCase::missing: return "missing";
        case DNATabTextes::EtatCase::attente: return "waiting";
        case DNATabTextes::EtatCase::dna: return "dna";
        case DNATabTextes::EtatCase::score: return "score";
        case DNATabTextes::EtatCase::vide: break;
    }
    return "empty";
}
} // namespace

DNAAnchorGrid::DNAAnchorGrid() { setName ("dnaGrid"); }

void DNAAnchorGrid::montrer (std::shared_ptr<const DNAInstrument> shown)
{
    // Pointers are compared, not contents: showing the same object again skips the disk, so a
    // sample file added meanwhile goes unnoticed until another instrument object arrives.
    if (shown != instrument)
    {
        samplePresent.clear();
        if (shown != nullptr)
            for (const auto& z : shown->zones)
            {
                const auto file = DNAInstrumentLoader::dansLeDossier (shown->folder, z.sample);
                // One entry per zone, false for an unnamed sample too; skipping a zone would shift
                // the later entries away from their indices.
                samplePresent.push_back (z.sample.isNotEmpty() && file.existsAsFile());
            }
    }
    instrument = std::move (shown);
    // Set only after samplePresent and instrument are both in place, since the states in the text
    // come from them.
    getProperties().set ("cells", descriptionCases().joinIntoString ("\n"));
}

std::vector<int> DNAAnchorGrid::colonnes() const
{
    std::vector<int> notes;
    if (instrument == nullptr)
        return notes;
    notes = instrument->anchors;
    for (const auto& z : instrument->zones)
        notes.push_back (z.note);
    std::sort (notes.begin(), notes.end());
    // unique removes only neighbouring repeats, hence the sort before it. Anchors 40 and 52 with
    // zones at 52, 52 and 64 give the columns 40, 52, 64.
    notes.erase (std::unique (notes.begin(), notes.end()), notes.end());
    return notes;
}

std::vector<juce::String> DNAAnchorGrid::lignes() const
{
    std::vector<juce::String> rows;
    if (instrument != nullptr)
        for (auto it = instrument->velocityLayers.rbegin(); it != instrument->velocityLayers.rend(); ++it)
            rows.push_back (it->name);
    // There is thus at least one row even without an instrument, and its empty name makes zoneDe
    // accept a zone of whatever layer.
    if (rows.empty())
        rows.push_back ({});
    return rows;
}

int DNAAnchorGrid::zoneDe (int column, int row) const
{
    const auto columns = colonnes();
    const auto rows = lignes();
    if (instrument == nullptr || column < 0 || row < 0 || column >= (int) columns.size() || row >= (int) rows.size())
        return -1;
    // The first match in zone order wins, so a second zone with the same note and layer gets no
    // cell of its own.
    for (size_t z = 0; z < instrument->zones.size(); ++z)
        if (instrument->zones[z].note == columns[(size_t) column]
            && (rows[(size_t) row].isEmpty() || instrument->zones[z].layer == rows[(size_t) row]))
            return (int) z;
    return -1;
}

DNATabTextes::EtatCase DNAAnchorGrid::etat (int zone) const
{
    if (instrument == nullptr)
        return DNATabTextes::EtatCase::vide;
    // A zone of -1, or one past the recorded list, counts as having no sample; etatCase still
    // receives the index and decides the state.
    const bool present = zone >= 0 && (size_t) zone < samplePresent.size() && samplePresent[(size_t) zone];
    return DNATabTextes::etatCase (*instrument, zone, present);
}

juce::StringArray DNAAnchorGrid::descriptionCases() const
{
    juce::StringArray out;
    const auto columns = colonnes();
    const auto rows = lignes();
    for (int c = 0; c < (int) columns.size(); ++c)
        for (int r = 0; r < (int) rows.size(); ++r)
        {
            const int z = zoneDe (c, r);
            if (z >= 0)
                out.add (juce::String (instrument->zones[(size_t) z].note) + ", " + instrument->zones[(size_t) z].layer + ", "
                         + stateName (etat (z)));
        }
    return out;
}

int DNAAnchorGrid::zoneEn (juce::Point<int> p) const
{
    const auto columns = colonnes();
    const int rows = (int) lignes().size();
    const int w = std::max (getWidth() - gauche, 0);
    // With no width left, w is 0 and every point fails one of the two x tests, so the division
    // below is reached only with a real width.
    if (instrument == nullptr || columns.empty() || p.x < gauche || p.y < haut || p.x >= gauche + w || p.y >= haut + rangee * rows)
        return -1;
    // Multiplying before dividing keeps the fraction that picks the column. With 3 columns over
    // 300 pixels, x = 239 gives 199 * 3 / 300 = 1, and the last pixel gives 299 * 3 / 300 = 2, so
    // the index stays in range.
    const int column = (p.x - gauche) * (int) columns.size() / std::max (w, 1);
    const int row = (p.y - haut) / rangee;
    return zoneDe (column, row);
}

void DNAAnchorGrid::mouseDown (const juce::MouseEvent& e)
{
    const int z = zoneEn (e.getPosition());
    if (z >= 0 && onCell)
        onCell (z);
}

void DNAAnchorGrid::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    // Comes before the test for an instrument, so the drop frame also appears on an empty grid.
    if (dropHover)
    {
        g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x1F));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 6.0f);
        g.setColour (SynthUI::ACCENT);
        g.drawRoundedRectangle (1.0f, 1.0f, (float) std::max (w - 2, 0), (float) std::max (h - 2, 0), 6.0f, 1.5f);
    }
    if (instrument == nullptr)
        return;
    const auto columns = colonnes();
    if (columns.empty())
    {
        g.setFont (SynthUI::labelFont());
        g.setColour (SynthUI::TEXT_MID);
        g.drawText ("This instrument has no samples yet.",
                    getLocalBounds(), juce::Justification::centred, true);
        return;
    }
    const auto rows = lignes();
    const float cw = (float) std::max (w - gauche, 0) / (float) columns.size();
    const int selectedNote = selection >= 0 && (size_t) selection < instrument->zones.size() ? instrument->zones[(size_t) selection].note : -1;

    g.setFont (SynthUI::captionFont());
    for (size_t c = 0; c < columns.size(); ++c)
    {
        g.setColour (wholeInstrument || columns[c] == selectedNote ? SynthUI::ACCENT : SynthUI::TEXT_MID);
        const int x0 = juce::roundToInt (gauche + (float) c * cw);
        g.drawText (DNAInstrumentLoader::nomNote (columns[c]), x0, 0, juce::roundToInt (cw), haut, juce::Justification::centred, true);
    }
    for (size_t r = 0; r < rows.size(); ++r)
    {
        g.setColour (SynthUI::TEXT_LO);
        g.drawText (rows[r].isEmpty() ? juce::String ("-") : rows[r], 0, haut + rangee * (int) r, 34, rangee,
                    juce::Justification::centredRight, true);
    }
    const juce::Font cellFont (10.5f, juce::Font::bold);
    for (size_t c = 0; c < columns.size(); ++c)
        for (size_t r = 0; r < rows.size(); ++r)
        {
            // A cell is its 26-pixel row less 1.5 pixels above and below, hence 23 high; row 1
            // starts at 16 + 26 + 1.5 = 43.5. zoneEn ignores these gaps, so a click between two
            // cells still counts for one of them.
            const juce::Rectangle<float> cell (gauche + (float) c * cw + 1.5f, haut + rangee * (float) r + 1.5f, std::max (cw - 3.0f, 0.0f), 23.0f);
            const int z = zoneDe ((int) c, (int) r);
            const auto state = etat (z);
            juce::Colour fill = SynthUI::INSET, ink = SynthUI::TEXT_MID;
            switch (state)
            {
                case DNATabTextes::EtatCase::vide: break;
                case DNATabTextes::EtatCase::missing: fill = juce::Colour (0xff4a2626); ink = juce::Colour (0xffe05555); break;
                case DNATabTextes::EtatCase::attente: fill = SynthUI::TRACK; ink = SynthUI::TEXT_MID; break;
                case DNATabTextes::EtatCase::dna: fill = juce::Colour (0xff26402f); ink = juce::Colour (0xff9fe0b5); break;
                case DNATabTextes::EtatCase::score: fill = juce::Colour (0xff2e5a40); ink = SynthUI::TEXT_HI; break;
            }
            g.setColour (fill);
            g.fillRoundedRectangle (cell, 3.0f);
            // Also keeps an empty slot, whose z is -1, from equalling a selection of -1 and being
            // framed as selected.
            if (z < 0)
                continue;
            const bool ready = state == DNATabTextes::EtatCase::dna || state == DNATabTextes::EtatCase::score;
            if (z == selection)
            {
                g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x40));
                g.fillRoundedRectangle (cell, 3.0f);
                g.setColour (SynthUI::ACCENT);
                g.drawRoundedRectangle (cell, 3.0f, 2.0f);
            }
            else if (wholeInstrument && ready)
            {
                g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0xB2));
                g.drawRoundedRectangle (cell, 3.0f, 1.0f);
            }
            g.setFont (cellFont);
            g.setColour (ink);
            g.drawText (DNATabTextes::texteEtat (*instrument, z, state), cell.toNearestInt(), juce::Justification::centred, true);
        }
    drawKeyBand (g, columns, (int) rows.size());

    if (selection >= 0 && (size_t) selection < instrument->zones.size())
    {
        g.setFont (SynthUI::valueFont());
        g.setColour (SynthUI::TEXT_MID);
        const int fh = std::min (h, 18);
        g.drawFittedText (DNATabTextes::piedGrille (*instrument, selection), gauche, h - fh, std::max (w - gauche, 0), fh,
                          juce::Justification::centredLeft, 1, 0.8f);
    }
}

// Reads instrument without a test, so it may be called only after paint's own null check.
void DNAAnchorGrid::drawKeyBand (juce::Graphics& g, const std::vector<int>& columns, int rows)
{
    const int w = getWidth(), h = getHeight();
    const int y = haut + rangee * rows + 8;
    // The strip gets the height left below y, at most 10 pixels: with 2 rows, a component 120 high
    // gives min (44, 10) = 10 and one 80 high gives 4.
    const int k = std::min (std::max (h - rangee * rows - 24, 0), 10);
    g.setFont (SynthUI::captionFont());
    g.setColour (SynthUI::TEXT_LO);
    g.drawText ("keys", 0, y, 34, k, juce::Justification::centredRight, true);

    int lo = 108, hi = 21;
    for (int n : columns)
    {
        lo = std::min (lo, n);
        hi = std::max (hi, n);
    }
    // One octave is added on each side, held within keys 21 to 108: columns from 40 to 76 show
    // keys 28 to 88, so n is 61. last stays above first, so the division for kw has no zero.
    const int first = columns.empty() ? 21 : std::max (lo, 33) - 12;
    const int last = columns.empty() ? 108 : std::min (hi, 96) + 12;
    const int n = last - first + 1;
    const float kw = (float) std::max (w - gauche, 0) / (float) n;

    std::vector<int> ready;
    for (size_t z = 0; z < instrument->zones.size(); ++z)
        if (z < instrument->zoneParams.size() && instrument->zoneParams[z].valid)
            ready.push_back (instrument->zones[z].note);
    std::sort (ready.begin(), ready.end());
    ready.erase (std::unique (ready.begin(), ready.end()), ready.end());
    for (int key = first; key <= last; ++key)
    {
        g.setColour (confidence[DNATabTextes::classeConfiance (ready, key)]);
        g.fillRect (gauche + (key - first) * kw, (float) y, std::max (kw - 1.0f, 1.0f), (float) k);
    }
    auto xDe = [&] (int key) { return gauche + (float) (key - first) * kw; };
    if (wholeInstrument)
    {
        g.setColour (SynthUI::ACCENT);
        g.drawRect (38.0f, (float) y - 2.0f, std::max (n * kw + 4.0f, 0.0f), (float) std::max (k + 4, 0), 1.5f);
    }
    else if (region.playLow <= last && region.playLow <= region.playHigh && region.playHigh >= first)
    {
        // Both ranges are cut to the keys on the strip: the thin line above it marks the span, the
        // frame marks the played keys. The initial region, with playLow 0 and playHigh -1, fails
        // the test above and draws nothing.
        const int s0 = std::max (region.spanLow, first), s1 = std::min (region.spanHigh, last);
        g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x73));
        g.fillRect (xDe (s0), (float) y - 5.0f, (s1 - s0 + 1) * kw, 2.0f);
        const int p0 = std::max (region.playLow, first), p1 = std::min (region.playHigh, last);
        g.setColour (SynthUI::ACCENT);
        g.drawRect (xDe (p0) - 2.0f, (float) y - 2.0f, (p1 - p0 + 1) * kw + 4.0f, (float) k + 4.0f, 1.5f);
    }
    if (followedNote >= first && followedNote <= last)
    {
        g.setColour (juce::Colours::white);
        g.fillRect (xDe (followedNote), (float) y - 2.0f, kw, (float) k + 4.0f);
    }
    // The end notes clear of the strip and of the frame around its keys, so their colours stay out
    // of the letters' surround.
    g.setColour (SynthUI::TEXT_LO);
    g.drawText (DNAInstrumentLoader::nomNote (first), gauche, y + k + 4, std::max (w - gauche, 0), 12, juce::Justification::centredLeft, true);
    g.drawText (DNAInstrumentLoader::nomNote (last), gauche, y + k + 4, std::max (w - gauche, 0), 12, juce::Justification::centredRight, true);
}
