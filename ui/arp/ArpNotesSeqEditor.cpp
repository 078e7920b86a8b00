/*
 * Draws and edits a step grid over an ArpData, with a pitch lane on top and trigger, accent and
 * glide lanes measured up from the bottom edge. Mouse handlers turn a position into a column and
 * lane, write straight into the data's per-step values and ask for a repaint; paint reads the same
 * values back, so no second copy of the pattern is kept. The playback position comes from the
 * ArpLiveState atomics, which frameTick polls. Texts are laid out once, and cell pictures are kept
 * until the column width or their palette colours change.
 */
#include "ui/arp/ArpNotesSeqEditor.h"
#include "sequencing/ArpeggiatorEngine.h"
#include "ui/style/Palette.h"
#include <array>
#include <cmath>
#include <functional>

namespace
{
constexpr int pitchTop = 19;
constexpr const ParamDesc& pitchRow = ArpData::stepPitchRow;
/** The pitch offsets at the top and bottom of the pitch lane. */
constexpr int topPitch = (int) pitchRow.maximum;
constexpr int lowPitch = (int) pitchRow.minimum;
constexpr int laneHeight = 17;
const juce::Colour tieColour (0xff4cc9f0);

/** One text laid out once, drawn centred in a box. */
struct Glyphs
{
    // Call once per object: addLineOfText appends, so a second call would leave both texts in the
    // arrangement.
    void set (const juce::Font& font, const juce::String& text)
    {
        // The baseline is laid at y = 0, which is why both draw methods add the ascent. In a box
        // at y 2 and 15 high, a font of height 9 and ascent 7 gets its baseline at 2 + 3 + 7 = 12.
        glyphs.addLineOfText (font, text, 0.0f, 0.0f);
        width = glyphs.getBoundingBox (0, -1, true).getWidth();
        ascent = font.getAscent();
        height = font.getHeight();
    }
    void drawCentred (juce::Graphics& g, juce::Rectangle<float> box) const
    {
        glyphs.draw (g, juce::AffineTransform::translation (box.getX() + (box.getWidth() - width) * 0.5f,
                                                            box.getY() + (box.getHeight() - height) * 0.5f + ascent));
    }
    void drawLeft (juce::Graphics& g, float x, float y, float h) const
    {
        glyphs.draw (g, juce::AffineTransform::translation (x, y + (h - height) * 0.5f + ascent));
    }
    juce::GlyphArrangement glyphs;
    float width = 0.0f, ascent = 0.0f, height = 0.0f;
};

} // namespace

/** The texts the grid draws, laid out once so that a repaint lays out nothing. */
struct ArpNotesSeqEditor::Texts
{
    Texts()
    {
        const juce::Font small (9.0f), bold (9.0f, juce::Font::bold);
        for (int i = 0; i < ArpData::numSteps; ++i)
            steps[(size_t) i].set (small, juce::String (i + 1));
        // Index 0 holds the lowest offset, so readers must subtract lowPitch too. If lowPitch were
        // -12, offset 0 would sit at index 12.
        for (int o = lowPitch; o <= topPitch; ++o)
            offsets[(size_t) (o - lowPitch)].set (small, o > 0 ? "+" + juce::String (o) : juce::String (o));
        const char* const names[4] = { "PITCH", "TRIG", "ACC", "GLIDE" };
        for (size_t i = 0; i < 4; ++i)
            lanes[i].set (bold, names[i]);
    }
    std::array<Glyphs, ArpData::numSteps> steps;
    std::array<Glyphs, (size_t) (topPitch - lowPitch + 1)> offsets;
    std::array<Glyphs, 4> lanes;
};

// Keeps only a pointer to the data, so the ArpData must outlive the editor.
ArpNotesSeqEditor::ArpNotesSeqEditor (ArpData& d) : data (&d)
{
    setName ("grid");
}

// Defined here because Texts must be a complete type where its owning pointer is destroyed.
ArpNotesSeqEditor::~ArpNotesSeqEditor() = default;

// The result divides the step area and bounds the per-step indices, so it has to stay between 1
// and ArpData::numSteps.
int ArpNotesSeqEditor::columns() const noexcept
{
    return ArpData::settings[ArpData::modSeqStepsSetting].heldWhole (data->modSeqSteps.get());
}

// Returns the column under x, or -1 if there is none. With 16 columns over 320 pixels, x = stepX +
// 50 gives k = 2.5 and column 2, while x = stepX - 10 gives -0.5 and column 0.
int ArpNotesSeqEditor::columnAt (float x) const noexcept
{
    const int gw = stepAreaWidth();
    if (gw <= 0)
        return -1;
    const int n = columns();
    // Truncated toward zero, so the few pixels just left of the first column still reach it.
    const float k = (float) n * (x - (float) stepX) / (float) gw;
    if (! std::isfinite (k) || k <= -1.0f || k >= (float) n)
        return -1;
    return (int) k;
}

// Inverse of the bar scale in paint: 0.48 of the lane height above the centre is topPitch. In a
// lane 100 high, 24 pixels above the centre gives half of topPitch. The lane's very edge gives
// about 1.04 times topPitch, hence the final pass through heldWhole.
int ArpNotesSeqEditor::pitchAt (float y) const noexcept
{
    const float p = pitchHeight();
    if (p <= 0.0f)
        return 0;
    const float v = ((float) pitchTop + p * 0.5f - y) / (0.48f * p) * (float) topPitch;
    return pitchRow.heldWhole ((int) std::round (v));
}

bool ArpNotesSeqEditor::isPlaying() const noexcept
{
    return data->enabled.get() && ArpLiveState::numHeld.load (std::memory_order_relaxed) > 0;
}

int ArpNotesSeqEditor::playingColumn() const noexcept
{
    const int cell = ArpLiveState::seqCell.load (std::memory_order_relaxed);
    return isPlaying() && cell >= 0 && cell < columns() ? cell : -1;
}

// Compares the raw cell and the playing state with those last seen, and returns true only when it
// asked for a repaint. Edits to the pattern are not noticed here.
bool ArpNotesSeqEditor::frameTick()
{
    const int cell = ArpLiveState::seqCell.load (std::memory_order_relaxed);
    const bool playing = isPlaying();
    if (cell != lastCell || playing != lastPlaying)
    {
        lastCell = cell;
        lastPlaying = playing;
        repaint();
        return true;
    }
    return false;
}

void ArpNotesSeqEditor::mouseDown (const juce::MouseEvent& e)
{
    const int k = columnAt ((float) e.x);
    if (k < 0)
        return;
    const int h = getHeight();
    const auto i = (size_t) k;
    // The flipped value is remembered so that a drag paints it over other cells instead of
    // toggling each one. Pressing a lit cell therefore clears every cell the drag crosses.
    auto flip = [this] (RelaxedValue<bool>& cell, int kind)
    {
        dragValue = ! cell.get();
        cell = dragValue;
        drag = kind;
    };
    // These bands must match the y positions used in paint. At a height of 200, trigger covers 147
    // to 163, accent 164 to 180, glide 181 to 197 and pitch 19 to 144; a press elsewhere starts no
    // drag.
    if (e.y >= h - 53 && e.y < h - 36)
        flip (data->stepOn[i], dragTrigger);
    else if (e.y >= h - 36 && e.y < h - 19)
        flip (data->stepAccent[i], dragAccent);
    else if (e.y >= h - 19 && e.y < h - 2)
        flip (data->stepGlide[i], dragTie);
    else if (e.y >= pitchTop && e.y < h - 55)
    {
        data->stepPitch[i] = pitchAt ((float) e.y);
        drag = dragPitch;
    }
    else
    {
        drag = dragNone;
        return;
    }
    repaint();
}

// The lane is the one chosen at the press, so vertical movement changes only pitch values and
// never switches lanes. Leaving the columns writes nothing, but the drag resumes on return.
void ArpNotesSeqEditor::mouseDrag (const juce::MouseEvent& e)
{
    if (drag == dragNone)
        return;
    const int k = columnAt ((float) e.x);
    if (k < 0)
        return;
    const auto i = (size_t) k;
    switch (drag)
    {
        case dragPitch: data->stepPitch[i] = pitchAt ((float) e.y); break;
        case dragTrigger: data->stepOn[i] = dragValue; break;
        case dragAccent: data->stepAccent[i] = dragValue; break;
        case dragTie: data->stepGlide[i] = dragValue; break;
        default: break;
    }
    repaint();
}

// The presses of the double click have already set a pitch through mouseDown; this replaces it
// with the default.
void ArpNotesSeqEditor::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.y < pitchTop || e.y >= getHeight() - 55 || stepAreaWidth() <= 0)
        return;
    const int k = columnAt ((float) e.x);
    if (k < 0)
        return;
    data->stepPitch[(size_t) k] = (int) pitchRow.defaultValue;
    repaint();
}

void ArpNotesSeqEditor::prepareCells (float cw)
{
    // A palette colour newly used in the pictures must join this test, or a palette change would
    // leave stale pictures. The validity check covers the first call.
    if (cw == cellWidth && cellColours[0] == DS::ACCENT && cellColours[1] == DS::BG2 && cellOn.isValid())
        return;
    cellWidth = cw;
    cellColours[0] = DS::ACCENT;
    cellColours[1] = DS::BG2;
    // Rounded up plus one spare pixel, so a fractional width is not cut off: 19.3 gives 21.
    const int w = juce::jmax (1, (int) std::ceil (cw) + 1);
    auto picture = [w] (const std::function<void (juce::Graphics&)>& draw)
    {
        juce::Image image (juce::Image::ARGB, w, laneHeight, true);
        juce::Graphics g (image);
        draw (g);
        return image;
    };
    const juce::Rectangle<float> cell (2.0f, 2.0f, cw - 4.0f, 13.0f);
    cellOn = picture ([&] (juce::Graphics& g) { g.setColour (DS::ACCENT); g.fillRoundedRectangle (cell, 2.0f); });
    cellOff = picture ([&] (juce::Graphics& g) { g.setColour (DS::BG2); g.fillRoundedRectangle (cell, 2.0f); });
    cellAccent = picture ([&] (juce::Graphics& g)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xd9));
        // Inset by a further 18% of the column on both sides, so it stays centred: at cw = 20 it
        // runs from 5.6 to 14.4.
        g.fillRoundedRectangle (2.0f + 0.18f * cw, 4.0f, cw - 4.0f - 0.36f * cw, 9.0f, 2.0f);
    });
    cellTie = picture ([&] (juce::Graphics& g)
    {
        g.setColour (tieColour);
        g.drawLine (cell.getX(), cell.getBottom(), cell.getRight(), cell.getY(), 2.0f);
    });
}

void ArpNotesSeqEditor::paint (juce::Graphics& g)
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    if (texts == nullptr)
        texts = std::make_unique<Texts>();
    const auto& t = *texts;
    const int h = getHeight();
    const float hf = (float) h;
    const float p = pitchHeight();
    const float zero = (float) pitchTop + p * 0.5f;
    const int gw = stepAreaWidth();
    const int n = columns();
    const float cw = (float) gw / (float) n;

    g.setColour (DS::BG0);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);

    // Lane names.
    g.setColour (DS::TEXT_LO);
    // The height is held at zero or more because a short component would make it negative.
    t.lanes[0].drawLeft (g, 4.0f, (float) pitchTop, (float) juce::jmax (0, h - 55 - pitchTop));
    t.lanes[1].drawLeft (g, 4.0f, hf - 53.0f, (float) laneHeight);
    t.lanes[2].drawLeft (g, 4.0f, hf - 36.0f, (float) laneHeight);
    t.lanes[3].drawLeft (g, 4.0f, hf - 19.0f, (float) laneHeight);

    if (gw > 0)
    {
        auto colX = [cw] (int k) { return (float) stepX + (float) k * cw; };
        const bool playing = isPlaying();
        // Read once per repaint, so the highlighted column and the bright step number agree even
        // if playback moves on meanwhile.
        const int cell = ArpLiveState::seqCell.load (std::memory_order_relaxed);
        if (playing && cell >= 0 && cell < n)
        {
            g.setColour (DS::ACCENT.withAlpha ((juce::uint8) 0x24));
            g.fillRect (colX (cell), 2.0f, cw, hf - 4.0f);
        }

        // Step numbers and the bar lines after every fourth step.
        for (int k = 0; k < n; ++k)
        {
            g.setColour (playing && k == cell ? DS::TEXT_HI : DS::TEXT_LO);
            t.steps[(size_t) k].drawCentred (g, { colX (k), 2.0f, cw, 15.0f });
        }
        g.setColour (DS::BORDER.withAlpha ((juce::uint8) 0x80));
        // Starts at 4 and stops before n, so neither outer edge gets a line: 16 columns give lines
        // at 4, 8 and 12.
        for (int k = 4; k < n; k += 4)
            g.fillRect (colX (k), 2.0f, 1.0f, hf - 4.0f);

        // Zero line.
        g.setColour (DS::BORDER);
        g.fillRect ((float) stepX, std::floor (zero), (float) gw, 1.0f);

        // Pixels per pitch unit. It must stay the inverse of pitchAt, or a bar would not end where
        // the mouse put it.
        const float scale = 0.48f * p / (float) topPitch;
        prepareCells (cw);
        for (int k = 0; k < n; ++k)
        {
            const auto i = (size_t) k;
            const float x = colX (k);
            const bool on = data->stepOn[i].get();
            // The held value also indexes the offset texts below, so it must lie within lowPitch
            // to topPitch.
            const int o = pitchRow.heldWhole (data->stepPitch[i].get());
            // A step that is off still shows its pitch, only dimmer.
            const float alpha = on ? 0.9f : 0.28f;

            // Pitch bar.
            if (o != 0)
            {
                const float barH = (float) std::abs (o) * scale;
                g.setColour (DS::ACCENT.withAlpha (alpha));
                g.fillRoundedRectangle (x + 1.5f, o > 0 ? zero - barH : zero, cw - 3.0f, barH, 2.0f);
            }
            else
            {
                // A zero offset would give a bar of no height, so a faint 2 pixel strip marks the
                // step instead.
                g.setColour (DS::ACCENT.withAlpha (alpha * 0.6f));
                g.fillRoundedRectangle (x + 1.5f, zero - 1.0f, cw - 3.0f, 2.0f, 2.0f);
            }

            // Offset text.
            g.setColour (o != 0 ? DS::TEXT_MID : DS::TEXT_LO);
            // The text box ends at h - 55, the bottom of the pitch lane's hit area, so a press on
            // the number also sets the pitch.
            t.offsets[(size_t) (o - lowPitch)].drawCentred (g, { x, hf - 69.0f, cw, 14.0f });

            // Lane cells, from their pictures (each spans the whole column, 17 high).
            const int ix = (int) std::round (x);
            // Images are drawn with the current fill's opacity, so it is reset after the colours
            // set above in each pass.
            g.setOpacity (1.0f);
            g.drawImageAt (on ? cellOn : cellOff, ix, h - 53);
            g.drawImageAt (data->stepAccent[i].get() ? cellAccent : cellOff, ix, h - 36);
            g.drawImageAt (data->stepGlide[i].get() ? cellTie : cellOff, ix, h - 19);
        }
    }

    // Drawn last to stay above the column highlight and bars; the half pixel inset keeps the 1
    // pixel stroke inside the bounds.
    g.setColour (DS::BORDER);
    g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (0.5f), 4.0f, 1.0f);
}
