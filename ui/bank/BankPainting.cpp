/*
 * Draws the rows, the column header, the detail strip and the preview card of the bank lists, plus
 * two small icons, from values passed in by the caller. On the SoundFont side a PresetMeta, which
 * may be null, adds to or overrides what the preset says; the user side works from a file and its
 * PluginPresetMeta. paintUserRow and paintUserHeader repeat the same column arithmetic and must
 * change together. The two larger views work downwards with small lambdas that hand out the height
 * still free, so in a short area the later lines get less room.
 */
#include "ui/bank/BankPainting.h"
#include "library/BankRows.h"
#include "library/MyPresetList.h"
#include "engines/sampler/SF2Records.h"
#include "ui/style/Palette.h"
#include "ui/kit/Utf8.h"

namespace BankPainting
{
namespace
{
juce::Font font (float size, bool bold = false) { return juce::Font (size, bold ? juce::Font::bold : juce::Font::plain); }
// The glyph strings are built at first use and then shared by the rows painted after that.
const juce::String& filledStar() { static const auto s = utf8 ("\xe2\x98\x85"); return s; }
const juce::String& hollowStar() { static const auto s = utf8 ("\xe2\x98\x86"); return s; }
const juce::String& heart() { static const auto s = utf8 ("\xe2\x99\xa5"); return s; }

// Assumes the graphics origin is the row's top left corner, as the row painters do.
void selectionLook (juce::Graphics& g, int h)
{
    g.fillAll (SynthUI::TRACK);
    g.setColour (SynthUI::ACCENT);
    g.fillRect (0, 0, 3, h);
}
} // namespace

void drawStars (juce::Graphics& g, juce::Rectangle<float> area, int rating, juce::Colour filled, juce::Colour empty, float fontSize)
{
    g.setFont (font (fontSize));
    // A rating of 3 gives three filled and two hollow stars. Values of 0 or less give five hollow
    // ones and values above 5 give five filled ones, so no range check is needed.
    const float cell = area.getWidth() / 5.0f;
    for (int i = 1; i <= 5; ++i)
    {
        // Cells are cut in floats and rounded one by one, so the rounding does not add up over the
        // five. At a width of 56 a cell is 11.2.
        const auto c = area.removeFromLeft (juce::jmin (area.getWidth(), cell)).toNearestInt();
        g.setColour (rating >= i ? filled : empty);
        g.drawText (rating >= i ? filledStar() : hollowStar(), c, juce::Justification::centred, true);
    }
}

juce::String bankProgram (const SF2Preset& p, const PresetMeta* m)
{
    // Bank and program are overridden separately, and a negative number means "not set". A preset
    // at bank 0, program 5 reads "0:005"; with a metadata bank of 128 and program -1 it reads
    // "128:005".
    const int bank = m != nullptr && m->bank >= 0 ? m->bank : p.bank;
    const int program = m != nullptr && m->program >= 0 ? m->program : p.program;
    return juce::String (bank) + ":" + juce::String (program).paddedLeft ('0', 3);
}

void paintSf2Row (juce::Graphics& g, int r, int w, int h, bool selected, bool playing, const SF2Preset& p, const PresetMeta* m)
{
    if (selected)
        selectionLook (g, h);
    else
    {
        g.fillAll ((r % 2) == 0 ? SynthUI::CARD : SynthUI::INSET);
        // The playing mark uses the same 3 pixels as the selection bar, so it is drawn on
        // unselected rows only. A row that is both looks selected.
        if (playing)
        {
            g.setColour (juce::Colour (0xff44cc66));
            g.fillRect (0, 0, 3, h);
        }
    }
    g.setFont (font (14.0f));
    // The heart is drawn for non-favourites too, in the dim text colour.
    g.setColour (m != nullptr && m->favourite ? juce::Colour (0xffcc3344) : SynthUI::TEXT_LO);
    g.drawText (heart(), w - 22, 0, 22, h, juce::Justification::centred, false);
    // An unrated preset shows no stars at all. The block runs from w - 80 to w - 24, which leaves
    // 2 pixels before the heart.
    if (m != nullptr && m->rating > 0)
        drawStars (g, { (float) (w - 80), (float) (h / 2 - 7), 56.0f, 14.0f }, m->rating, SynthUI::ACCENT, SynthUI::TEXT_LO, 11.0f);

    g.setFont (font (9.5f));
    g.setColour (selected ? SynthUI::ACCENT : SynthUI::TEXT_LO);
    g.drawText (bankProgram (p, m), 8, 0, 44, h / 2, juce::Justification::bottomLeft, false);

    g.setFont (selected ? font (12.5f, true) : font (12.0f));
    g.setColour (selected ? SynthUI::TEXT_HI : SynthUI::TEXT_MID);
    // The name ends at w - 86, 6 pixels short of the stars. That room is kept even when no stars
    // are drawn, so names are cut at the same place in each row.
    g.drawText (BankRows::shownName (p, m), 54, 0, w - 140, h / 2 + 4, juce::Justification::centredLeft, true);

    // The second line needs a row at least 36 high and some metadata to show.
    if (h < 36 || m == nullptr)
        return;
    g.setFont (font (9.5f));
    if (m->tags.isNotEmpty())
    {
        juce::String text;
        // Tags are stored as one comma-separated text, so "bass, warm" is drawn as "#bass #warm".
        for (const auto& t : juce::StringArray::fromTokens (m->tags, ",", {}))
            text << "#" << t.trim() << " ";
        g.setColour ((selected ? SynthUI::ACCENT_DIM : SynthUI::TEXT_LO).brighter (0.3f));
        g.drawText (text.trimEnd(), 54, h / 2 + 4, w - 172, h / 2 - 6, juce::Justification::centredLeft, true);
    }
    if (m->soundDesigner.isNotEmpty())
    {
        g.setColour (SynthUI::TEXT_LO);
        g.drawText (m->soundDesigner, w - 172, h / 2 + 4, 86, h / 2 - 6, juce::Justification::centredRight, true);
    }
}

void paintUserRow (juce::Graphics& g, int w, int h, bool selected, const juce::File& f, const PluginPresetMeta& s)
{
    if (selected)
        selectionLook (g, h);
    else
        g.fillAll (SynthUI::CARD);
    g.setColour (SynthUI::BORDER.withAlpha ((juce::uint8) 0x59));
    g.fillRect (0, h - 1, w, 1);

    // Holds the text columns to a width of at least 386, which leaves the name 40 pixels. At w =
    // 600 the name spans 14 to 268, the type 278 to 388, the designer 398 to 508 and the stars 512
    // to 576. The stars and the heart follow the real width.
    const int c = juce::jmax (w, 386);
    g.setFont (selected ? font (16.0f, true) : font (15.5f));
    g.setColour (selected ? SynthUI::TEXT_HI : SynthUI::TEXT_MID);
    g.drawText (f.getFileNameWithoutExtension(), 14, 0, c - 346, h, juce::Justification::centredLeft, true);
    g.setFont (font (13.5f));
    g.setColour (SynthUI::TEXT_LO);
    g.drawText (MyPresetList::firstTag (s), c - 322, 0, 110, h, juce::Justification::centredLeft, true);
    g.drawText (s.designer, c - 202, 0, 110, h, juce::Justification::centredLeft, true);

    // The gold of the stars, darker on a light style so that it still reads.
    const auto gold = DS::isLight() ? juce::Colour (0xff9a7400) : juce::Colour (0xffffcc00);
    // Unlike the SoundFont row, this one draws the stars for a rating of 0 as well, all hollow.
    drawStars (g, { (float) (w - 88), (float) (h / 2 - 7), 64.0f, 14.0f }, s.stars, gold, SynthUI::TEXT_LO, 12.0f);
    if (s.fav)
    {
        g.setColour (juce::Colour (0xffff4466));
        g.drawText (heart(), w - 22, 0, 20, h, juce::Justification::centred, false);
    }
}

void paintUserHeader (juce::Graphics& g, juce::Rectangle<int> a)
{
    g.setColour (SynthUI::INSET);
    g.fillRect (a);
    g.setColour (SynthUI::BORDER);
    g.fillRect (a.getX(), a.getBottom() - 1, a.getWidth(), 1);
    // The same columns as in paintUserRow, shifted by the header's x. They line up with the rows
    // only if the header is given the same width as a row.
    const int c = juce::jmax (a.getWidth(), 386);
    g.setFont (font (12.5f, true));
    g.setColour (SynthUI::TEXT_LO);
    g.drawText ("NAME", a.getX() + 14, a.getY(), c - 346, a.getHeight(), juce::Justification::centredLeft, true);
    g.drawText ("TYPE", a.getX() + c - 322, a.getY(), 110, a.getHeight(), juce::Justification::centredLeft, true);
    g.drawText ("DESIGNER", a.getX() + c - 202, a.getY(), 110, a.getHeight(), juce::Justification::centredLeft, true);
}

// Paints a strip along the bottom of the bounds, at most `strip` high. Horizontal positions count
// from 0, so the bounds are expected to start at x = 0.
void paintSf2Detail (juce::Graphics& g, juce::Rectangle<int> bounds, int strip, const SF2Preset* p, const PresetMeta* m)
{
    const int W = bounds.getWidth(), H = bounds.getBottom();
    const int d = juce::jmin (bounds.getHeight(), strip);
    g.setColour (SynthUI::INSET);
    g.fillRect (0, H - d, W, d);
    g.setColour (SynthUI::BORDER);
    g.fillRect (0, H - d, W, 1);

    const int cw = W - 16;
    // `left` is the height the text may still use. The full set of lines and gaps takes 115, so a
    // strip of 155 shows them all at full height.
    int y = H - d + 6, left = d - 40;
    if (p == nullptr)
    {
        g.setFont (font (11.0f));
        g.setColour (SynthUI::TEXT_LO);
        g.drawText ("Select a preset", 8, y, cw, left, juce::Justification::centred, true);
        return;
    }
    // Hands out the next line and moves down by its height. With 10 left, a request for 15 gets 10
    // and later requests get 0. The inner jmax covers a strip under 40 high, where `left` starts
    // out negative.
    auto line = [&] (int height) { const int hgt = juce::jmin (height, juce::jmax (0, left)); const int top = y; y += hgt; left -= hgt; return juce::Rectangle<int> (8, top, cw, hgt); };
    auto gap = [&] (int n) { const int k = juce::jmin (n, juce::jmax (0, left)); y += k; left -= k; };

    auto l1 = line (20);
    g.setFont (font (10.0f));
    g.setColour (SynthUI::TEXT_LO);
    g.drawText (bankProgram (*p, m), l1, juce::Justification::centredRight, false);
    g.setFont (font (14.0f, true));
    g.setColour (SynthUI::TEXT_HI);
    // Leaves 52 pixels on the right for the bank and program number drawn on the same line. The
    // jmax keeps the width from going negative: a cw of 40 gives 0.
    g.drawText (BankRows::shownName (*p, m), l1.withWidth (juce::jmax (cw, 52) - 52), juce::Justification::centredLeft, true);
    gap (2);

    auto l2 = line (15);
    // A null PresetMeta and a blank field end up the same, as an empty text, here and for the
    // tags, description and comment below.
    const auto designer = m != nullptr ? m->soundDesigner.trim() : juce::String();
    g.setFont (font (11.0f));
    g.setColour (SynthUI::TEXT_LO);
    if (designer.isNotEmpty())
    {
        drawHeadphones (g, l2.withWidth (14).toFloat().reduced (1.0f), SynthUI::TEXT_LO);
        g.drawText (designer, l2.withTrimmedLeft (18), juce::Justification::centredLeft, true);
    }
    else
        g.drawText ("Sound Designer unknown", l2, juce::Justification::centredLeft, true);
    gap (3);

    auto l3 = line (18);
    const auto tags = m != nullptr ? m->tags.trim() : juce::String();
    // Set before the loop because the chips are measured with the current font.
    g.setFont (font (10.0f));
    if (tags.isEmpty())
    {
        g.setColour (SynthUI::TEXT_LO);
        g.drawText ("no tags", l3, juce::Justification::centredLeft, true);
    }
    else
    {
        int x = 8;
        for (const auto& t : juce::StringArray::fromTokens (tags, ",", {}))
        {
            // Skips the empty pieces that a text such as "a,,b" produces.
            if (t.trim().isEmpty())
                continue;
            const auto label = "#" + t.trim();
            // The text width is rounded up and gets 5 pixels of padding on each side. A label 31.2
            // wide makes a chip of 42, so the first chip starts at 8 and the next at 54.
            const int chip = (int) std::ceil (g.getCurrentFont().getStringWidthFloat (label)) + 10;
            // There is a single line of chips: the first one that would cross the right margin
            // ends the loop, even if a shorter tag follows.
            if (x + chip > W - 8)
                break;
            const juce::Rectangle<float> r ((float) x, (float) (l3.getY() + 2), (float) chip, (float) (l3.getHeight() - 4));
            g.setColour (SynthUI::CARD);
            g.fillRoundedRectangle (r, 3.0f);
            g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x80));
            g.drawRoundedRectangle (r, 3.0f, 0.5f);
            g.setColour (SynthUI::TEXT_MID);
            g.drawText (label, r.toNearestInt(), juce::Justification::centred, false);
            x += chip + 4;
        }
    }
    gap (3);

    const auto description = m != nullptr ? m->description.trim() : juce::String();
    if (description.isNotEmpty())
    {
        g.setFont (font (10.5f));
        g.setColour (SynthUI::TEXT_MID);
        // The line is requested only when there is a description, so without one the comment moves
        // up into its place. The text is squeezed to 0.9 at most and held to two lines.
        g.drawFittedText (description, line (28), juce::Justification::topLeft, 2, 0.9f);
        gap (2);
    }
    const auto comment = m != nullptr ? m->comment.trim() : juce::String();
    if (comment.isNotEmpty())
    {
        auto l5 = line (24);
        g.setFont (font (10.0f));
        g.setColour (SynthUI::TEXT_LO);
        g.drawText (utf8 ("\xe2\x9c\x8e "), 8, l5.getY(), 14, 14, juce::Justification::centred, false);
        // Starts to the right of the pencil sign and ends 8 pixels before the right edge.
        g.drawFittedText (comment, { 24, l5.getY(), W - 32, l5.getHeight() }, juce::Justification::topLeft, 2, 0.9f);
    }
}

void paintHero (juce::Graphics& g, juce::Rectangle<int> c, int chipsBottom, int panelWidth,
                const juce::File& file, const PluginPresetMeta& q, const juce::Image& artwork)
{
    if (file == juce::File())
    {
        g.setFont (font (12.5f));
        g.setColour (SynthUI::TEXT_LO);
        g.drawFittedText ("Select a preset to see it here.", c, juce::Justification::centredTop, 3);
        return;
    }
    int y = c.getY();
    // Returns the next full-width slice and moves y past it, giving less or nothing once the
    // bottom of the card is reached. Calls whose result is dropped are spacing.
    auto take = [&] (int n) { const int k = juce::jmin (n, juce::jmax (0, c.getBottom() - y)); const juce::Rectangle<int> r (c.getX(), y, c.getWidth(), k); y += k; return r; };

    const auto title = file.getFileNameWithoutExtension();
    g.setFont (font (18.0f, true));
    g.setColour (SynthUI::TEXT_HI);
    g.drawFittedText (title, take (40), juce::Justification::centredLeft, 1);
    take (6);

    const auto a = take (167).toFloat();
    // The test also guards the scale below, since an invalid image has a width and height of 0 and
    // would be divided by.
    if (artwork.isValid())
    {
        // Limits the rounded clip to this block. Without it the description and everything below
        // would be clipped to the picture.
        juce::Graphics::ScopedSaveState save (g);
        juce::Path clip;
        clip.addRoundedRectangle (a, 6.0f);
        g.reduceClipRegion (clip);
        // The larger ratio makes the picture cover the whole area. A 100 x 100 image in 300 x 167
        // gets scale 3, is drawn 300 x 300 around the centre and loses 66.5 pixels at the top and
        // at the bottom to the clip.
        const float scale = juce::jmax (a.getWidth() / (float) artwork.getWidth(), a.getHeight() / (float) artwork.getHeight());
        const float iw = (float) artwork.getWidth() * scale, ih = (float) artwork.getHeight() * scale;
        g.drawImage (artwork, { a.getCentreX() - iw / 2, a.getCentreY() - ih / 2, iw, ih });
        // The lower 55 % of the picture fades into the INSET colour.
        const float gy = a.getBottom() - 0.55f * a.getHeight();
        g.setGradientFill ({ SynthUI::INSET.withAlpha ((juce::uint8) 0), 0.0f, gy, SynthUI::INSET, 0.0f, a.getBottom(), false });
        g.fillRect (a.getX(), gy, a.getWidth(), a.getBottom() - gy);
    }
    else
    {
        g.setGradientFill ({ SynthUI::ACCENT.withAlpha ((juce::uint8) 0x8c), a.getX(), a.getY(),
                             SynthUI::ACCENT_DIM.withAlpha ((juce::uint8) 0x40), a.getRight(), a.getBottom(), false });
        g.fillRoundedRectangle (a, 6.0f);
        g.setFont (font (30.0f, true));
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x2e));
        // Without artwork, the first letter of the file name stands in the middle of a coloured
        // panel.
        g.drawText (title.substring (0, 1).toUpperCase(), a.toNearestInt(), juce::Justification::centred, false);
    }
    take (9);
    // Taken whether or not there is a comment, so the rule and the fields below stay at the same
    // height from one preset to the next.
    const auto description = take (143);
    if (q.comment.isNotEmpty())
    {
        g.setFont (font (14.0f));
        g.setColour (SynthUI::TEXT_MID);
        g.drawFittedText (q.comment, description, juce::Justification::topLeft, 10);
    }
    take (4);
    g.setColour (SynthUI::BORDER);
    g.fillRect (c.getX(), y, c.getWidth(), 1);
    take (7);
    // An empty value draws nothing and uses no height, so the rows below it move up. The label
    // column is 70 wide, or the card's width if that is smaller.
    auto labelled = [&] (const char* label, const juce::String& value)
    {
        if (value.isEmpty())
            return;
        const auto row = take (32);
        g.setFont (font (10.5f, true));
        g.setColour (SynthUI::TEXT_LO);
        g.drawText (label, row.withWidth (juce::jmin (c.getWidth(), 70)), juce::Justification::centredLeft, true);
        g.setFont (font (11.5f));
        g.setColour (SynthUI::TEXT_MID);
        g.drawText (value, row.withTrimmedLeft (juce::jmin (c.getWidth(), 70)), juce::Justification::centredLeft, true);
    };
    labelled ("TYPE", MyPresetList::firstTag (q));
    take (7);
    labelled ("DESIGNER", q.designer);
    take (12);
    if (q.tags.isEmpty())
        return;
    // Makes room for one row of chips, 18 high, even when the space above chipsBottom is used up.
    // A second row needs the limit to be at least 40 below y.
    const int bottom = juce::jmax (chipsBottom, y + 22);
    g.setFont (font (9.5f, true));
    int x = c.getX(), lineY = y;
    for (const auto& entry : juce::StringArray::fromTokens (q.tags, ",", {}))
    {
        // Tags may be stored with or without "#"; the sign is removed, unlike in the detail strip,
        // which adds one.
        const auto t = entry.trim().removeCharacters ("#");
        if (t.isEmpty())
            continue;
        // The text part is capped at 64, so a chip is at most 80 wide and a longer tag is drawn
        // with an ellipsis.
        const int cw = juce::jmin ((int) std::ceil (g.getCurrentFont().getStringWidthFloat (t)), 64) + 16;
        // Wraps to a new row, 22 further down, when the chip would come within 10 pixels of the
        // panel's edge. The height test comes after this so that it judges the row the chip really
        // lands on.
        if (x + cw > panelWidth - 10)
        {
            lineY += 22;
            x = c.getX();
        }
        if (lineY + 18 > bottom)
            break;
        const juce::Rectangle<float> r ((float) x, (float) lineY, (float) cw, 18.0f);
        g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x2e));
        g.fillRoundedRectangle (r, 9.0f);
        g.setColour (SynthUI::ACCENT);
        g.drawText (t, r.toNearestInt(), juce::Justification::centred, true);
        x += cw + 6;
    }
}

void drawMagnifier (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour colour)
{
    const float s = juce::jmin (a.getWidth(), a.getHeight());
    const auto sq = a.withSizeKeepingCentre (s, s);
    const float r = s * 0.32f;
    const juce::Point<float> centre (sq.getX() + s * 0.42f, sq.getY() + s * 0.42f);
    g.setColour (colour);
    g.drawEllipse (centre.x - r, centre.y - r, r * 2, r * 2, juce::jmax (1.2f, s * 0.11f));
    // The handle starts 0.7 r right of and below the centre. That is about 0.99 r along the
    // diagonal, so it meets the rim of the lens. The minimum thickness keeps it visible at small
    // sizes.
    g.drawLine (centre.x + r * 0.7f, centre.y + r * 0.7f, sq.getRight() - s * 0.08f, sq.getBottom() - s * 0.08f, juce::jmax (1.5f, s * 0.14f));
}

void drawHeadphones (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour colour)
{
    const float s = juce::jmin (a.getWidth(), a.getHeight());
    const auto sq = a.withSizeKeepingCentre (s, s);
    juce::Path band;
    // JUCE measures arc angles clockwise from the top, so minus to plus a quarter turn gives the
    // upper half of the circle.
    band.addCentredArc (sq.getCentreX(), sq.getCentreY() + s * 0.1f, s * 0.4f, s * 0.4f, 0.0f,
                        -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi, true);
    g.setColour (colour);
    g.strokePath (band, juce::PathStrokeType (juce::jmax (1.0f, s * 0.1f)));
    // The two cups mirror each other: the left one spans 0.04 to 0.26 of the square's side and the
    // right one 0.74 to 0.96.
    g.fillRoundedRectangle (sq.getX() + s * 0.04f, sq.getCentreY() + s * 0.05f, s * 0.22f, s * 0.4f, s * 0.06f);
    g.fillRoundedRectangle (sq.getRight() - s * 0.26f, sq.getCentreY() + s * 0.05f, s * 0.22f, s * 0.4f, s * 0.06f);
}
void setButtonColours (juce::TextButton& b, juce::Colour button, juce::Colour on, juce::Colour text, juce::Colour textOn)
{
    b.setColour (juce::TextButton::buttonColourId, button);
    b.setColour (juce::TextButton::buttonOnColourId, on);
    b.setColour (juce::TextButton::textColourOffId, text);
    b.setColour (juce::TextButton::textColourOnId, textOn);
}
} // namespace BankPainting
