/*
 * Lays out one row of optional items from left to right and later draws them from the stored
 * rectangles. place() must run before paint(), and again whenever the content or the width
 * changes, since paint() measures nothing itself. An empty rectangle means that the item was
 * dropped or does not apply. The widths hold only while place() measures with the same fonts that
 * paint() draws with.
 */
#include "ui/sampler/AmpEnvelopeHeader.h"
#include "ui/style/SynthUI.h"
#include <cmath>

namespace
{
const char* const kHint = "\xc2\xb7 touch a knob or a point to edit";
const char* const kGhostLegend = "the SF2's own envelope";

// Rounds up, so an integer box is never narrower than the measured text.
int textWidth (const juce::Font& f, const juce::String& t)
{
    return (int) std::ceil (f.getStringWidthFloat (t));
}
} // namespace

void AmpEnvelopeHeader::place (int left, int top, int rowWidth, int height, const Content& content, juce::Button& revert)
{
    // Clearing first leaves no area from an earlier call for items that are skipped this time.
    titleArea = detailArea = hintArea = ghostLegendArea = {};
    int x = left, room = juce::jmax (0, rowWidth);
    const int y = top + (height - 22) / 2;
    // A gap is cut to the room left, so `room` never goes negative.
    auto skip = [&] (int g) { g = juce::jmin (g, room); x += g; room -= g; };
    // An item is placed whole or not at all, and a dropped one uses no room, so a shorter item
    // after it may still fit. In a row of 200, a title of 112 leaves 88, the gap 76; a detail of
    // 102 is dropped, and the hint still gets a try with 70 after its gap.
    auto poser = [&] (int width) -> juce::Rectangle<int>
    {
        if (width > room)
            return {};
        juce::Rectangle<int> r (x, y, width, 22);
        x += width;
        room -= width;
        return r;
    };
    titleArea = poser (textWidth (SynthUI::captionFont(), content.title) + 22);
    skip (12);
    detailArea = poser (textWidth (policeDetail(), content.detail) + 2);
    if (! content.layerMode)
    {
        // The hint holds a non-ASCII character, so its bytes are wrapped as UTF-8 both here and in
        // paint(); measured otherwise, the width would not match the drawn text.
        skip (6);
        hintArea = poser (textWidth (policeDetail(), juce::String (juce::CharPointer_UTF8 (kHint))) + 2);
    }
    // Visibility is both input and output here. Once hidden for lack of room the button stays
    // hidden until the caller shows it again, as AmpEnvelopeLayout::place does before each call.
    if (revert.isVisible())
    {
        skip (20);
        const auto r = poser (textWidth (juce::Font (11.5f), revert.getButtonText()) + 24);
        revert.setBounds (r);
        revert.setVisible (! r.isEmpty());
    }
    if (content.ghostShown)
    {
        skip (12);
        // The extra 30 px are the 22 px dash sample and 6 px gap that paint() puts before the
        // text, plus 2 px to spare.
        ghostLegendArea = poser (textWidth (juce::Font (11.0f), kGhostLegend) + 30);
    }
}

void AmpEnvelopeHeader::paint (juce::Graphics& g, const Content& content) const
{
    if (! titleArea.isEmpty())
    {
        // Half a pixel in, the 1 px outline falls on whole pixels and stays inside the title's
        // area.
        auto r = titleArea.toFloat().reduced (0.5f);
        r.setSize (juce::jmax (0.0f, r.getWidth()), juce::jmax (0.0f, r.getHeight()));
        const float corner = r.getHeight() * 0.5f;
        if (content.layerMode)
        {
            g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x1F));
            g.fillRoundedRectangle (r, corner);
            g.setColour (SynthUI::ACCENT);
        }
        else
            g.setColour (SynthUI::HANDLE);
        g.drawRoundedRectangle (r, corner, 1.0f);
        g.setFont (SynthUI::captionFont());
        g.setColour (content.layerMode ? SynthUI::ACCENT : SynthUI::TEXT_MID);
        g.drawText (content.title, titleArea, juce::Justification::centred, false);
    }

    g.setFont (policeDetail());
    g.setColour (SynthUI::TEXT_MID);
    g.drawText (content.detail, detailArea, juce::Justification::centredLeft, true);
    if (! content.layerMode)
    {
        g.setColour (SynthUI::TEXT_LO);
        g.drawText (juce::String (juce::CharPointer_UTF8 (kHint)), hintArea, juce::Justification::centredLeft, true);
    }

    if (! ghostLegendArea.isEmpty())
    {
        const auto a = ghostLegendArea;
        // Sample and gap are capped by the width, so the text's width can't turn negative.
        const int m1 = juce::jmin (a.getWidth(), 22), m2 = juce::jmin (a.getWidth() - m1, 6);
        const float ly = (float) a.getY() + (float) a.getHeight() * 0.5f;
        const float dashes[2] = { 4.0f, 4.0f };
        g.setColour (SynthUI::TEXT_MID.withAlpha ((juce::uint8) 0x8C));
        g.drawDashedLine ({ (float) a.getX(), ly, (float) (a.getX() + m1), ly }, dashes, 2, 1.2f);
        g.setColour (SynthUI::TEXT_MID);
        g.setFont (juce::Font (11.0f));
        g.drawText (kGhostLegend, a.getX() + m1 + m2, a.getY(), a.getWidth() - m1 - m2, a.getHeight(),
                    juce::Justification::centredLeft, false);
    }
}

void AmpEnvelopeHeader::paintPressureCaption (juce::Graphics& g, juce::Rectangle<int> a, bool large)
{
    const juce::String titre (juce::CharPointer_UTF8 ("PRESSURE \xc2\xb7 THIS SOUND"));
    g.setFont (SynthUI::captionFont());
    g.setColour (SynthUI::TEXT_MID);
    g.drawText (titre, a, juce::Justification::centredLeft, false);
    if (large)
    {
        const int tw = (int) SynthUI::captionFont().getStringWidthFloat (titre);
        g.setFont (juce::Font (11.0f));
        g.setColour (SynthUI::TEXT_LO);
        // The note starts 8 px after the caption and gets what is left of the area, or 0 when the
        // caption fills it.
        g.drawText ("saved with the preset", a.getX() + tw + 8, a.getY(), juce::jmax (0, a.getWidth() - (tw + 8)),
                    a.getHeight(), juce::Justification::centredLeft, false);
    }
}

// With the areas in the key, a header item that moves, appears or drops out causes a redraw.
void AmpEnvelopeHeader::addTo (SceneKey& scene) const
{
    for (const auto& r : { titleArea, detailArea, hintArea, ghostLegendArea })
        scene.add (r);
}
