/*
 * Paints buttons, menus, sliders, combo boxes, call-outs and alert boxes in the colours of the
 * SynthUI palette. Colours take two routes: most paint methods read the globals at each paint,
 * while stock JUCE components read the colour table that appliquerCouleurs copies from them, so
 * the table must be refilled after a style change. Buttons are painted in two passes, background
 * then text, and both choose the look from the button's properties. Geometry needed in more than
 * one place sits in one helper, switchTrack for the switch and selectorParts for the selector,
 * which keeps the pieces aligned. The lookutil functions hold no state.
 */
#include "ui/style/SynthLAF.h"
#include "ui/style/AlertBoxLook.h"
#include "ui/style/CallOutGround.h"
#include "ui/style/Contrast.h"
#include "ui/style/Palette.h"
#include "ui/style/EmbeddedFonts.h"
#include "ui/style/Styles.h"
#include "ui/style/SynthUI.h"

namespace lookutil
{
juce::Colour alphaTimes (juce::Colour c, float f)
{
    // A full alpha of 255 at 0.4 gives 102. The colour's own transparency is scaled, not replaced,
    // so an already translucent colour gets fainter still.
    return c.withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((float) c.getAlpha() * f)));
}

juce::Font fitted (juce::Font f, const juce::String& text, float width)
{
    // Text width is taken as proportional to font height: a 12 px font that needs 80 pixels in a
    // width of 60 becomes 12 * 60 / 80 = 9 px. Empty text has no width and returns early, which
    // also avoids a division by zero. At the 9 px floor the text may still be wider than the room,
    // so callers must cope with that.
    const float needed = f.getStringWidthFloat (text);
    if (needed <= width || needed <= 0.0f)
        return f;
    return f.withHeight (juce::jmax (juce::jmin (9.0f, f.getHeight()), f.getHeight() * width / needed));
}

void placeComboText (juce::ComboBox& box, juce::Label& label, juce::Font font)
{
    // The arrow keeps the right 30 pixels; the text keeps a narrow border so that short items
    // ("Fwd", "1/4") show whole, and the font shrinks to the widest item when even that is too little.
    label.setBounds (1, 1, juce::jmax (0, box.getWidth() - 30), juce::jmax (0, box.getHeight() - 2));
    label.setBorderSize ({ 1, 4, 1, 1 });
    // The search starts from the shown text because it need not be one of the items. Measuring the
    // widest item, not just the current one, keeps the font size the same when the choice changes.
    juce::String widest = box.getText();
    for (int i = 0; i < box.getNumItems(); ++i)
        if (font.getStringWidthFloat (box.getItemText (i)) > font.getStringWidthFloat (widest))
            widest = box.getItemText (i);
    // The 6 pixels are the label's left and right borders, 4 + 1, plus one spare. A box 100 wide
    // gives a label of 70 and a text width of 64.
    label.setFont (fitted (font, widest, (float) label.getWidth() - 6.0f));
}

bool inactif (const juce::Component& c)
{
    return ! c.isEnabled();   // isEnabled() is false when any parent is disabled
}
} // namespace lookutil

using lookutil::alphaTimes;

SynthLAF::SynthLAF()
{
    appliquerCouleurs();
    // The callback captures this, so the destructor has to remove it; `this` also serves as the
    // owner key for that removal.
    StyleRegistre::abonner (this, [this] { appliquerCouleurs(); });
}

SynthLAF::~SynthLAF()
{
    StyleRegistre::desabonner (this);
}

// The table holds copies, so a changed global does not reach it until this runs again. A new entry
// for a stock component belongs here, not in the constructor, or it would keep the colours of the
// style that was current at construction.
void SynthLAF::appliquerCouleurs()
{
    using namespace SynthUI;
    setColour (juce::ComboBox::backgroundColourId, INSET);
    setColour (juce::ComboBox::outlineColourId, BORDER);
    setColour (juce::ComboBox::textColourId, TEXT_HI);
    setColour (juce::ComboBox::arrowColourId, ACCENT);
    setColour (juce::PopupMenu::backgroundColourId, CARD);
    setColour (juce::PopupMenu::textColourId, TEXT_HI);
    setColour (juce::PopupMenu::headerTextColourId, TEXT_MID);
    // The highlight is the accent at about a quarter opacity, so the menu's CARD ground shows
    // through and accent-coloured text stays visible on it.
    setColour (juce::PopupMenu::highlightedBackgroundColourId, ACCENT.withAlpha ((juce::uint8) 0x40));
    setColour (juce::PopupMenu::highlightedTextColourId, ACCENT);
    setColour (juce::TableHeaderComponent::backgroundColourId, INSET);
    setColour (juce::TableHeaderComponent::textColourId, TEXT_MID);
    setColour (juce::TableHeaderComponent::outlineColourId, BORDER);
    setColour (juce::TableHeaderComponent::highlightColourId, TRACK);
    setColour (juce::ScrollBar::thumbColourId, HANDLE);
    setColour (juce::ScrollBar::trackColourId, INSET);
    setColour (juce::ListBox::backgroundColourId, INSET);
    setColour (juce::ListBox::outlineColourId, BORDER);
    setColour (juce::TextEditor::backgroundColourId, INSET);
    setColour (juce::TextEditor::textColourId, TEXT_HI);
    setColour (juce::TextEditor::outlineColourId, BORDER);
    setColour (juce::TextEditor::focusedOutlineColourId, ACCENT);
    setColour (juce::Label::textColourId, TEXT_MID);
    setColour (juce::AlertWindow::backgroundColourId, CARD);
    setColour (juce::AlertWindow::textColourId, TEXT_HI);
    setColour (juce::AlertWindow::outlineColourId, BORDER);
    // The file chooser's list, path box and file field.
    setColour (juce::DirectoryContentsDisplayComponent::textColourId, TEXT_HI);
    setColour (juce::DirectoryContentsDisplayComponent::highlightColourId, ACCENT.withAlpha ((juce::uint8) 0x50));
    setColour (juce::DirectoryContentsDisplayComponent::highlightedTextColourId, TEXT_HI);
    setColour (juce::FileBrowserComponent::currentPathBoxBackgroundColourId, INSET);
    setColour (juce::FileBrowserComponent::currentPathBoxTextColourId, TEXT_HI);
    setColour (juce::FileBrowserComponent::currentPathBoxArrowColourId, ACCENT);
    setColour (juce::FileBrowserComponent::filenameBoxBackgroundColourId, INSET);
    setColour (juce::FileBrowserComponent::filenameBoxTextColourId, TEXT_HI);
    setColour (juce::TextEditor::highlightColourId, ACCENT.withAlpha ((juce::uint8) 0x50));
    setColour (juce::TextEditor::highlightedTextColourId, TEXT_HI);
    setColour (juce::CaretComponent::caretColourId, TEXT_HI);
}

juce::Typeface::Ptr SynthLAF::getTypefaceForFont (const juce::Font& f)
{
    // The embedded fonts get the first say; a font they have no typeface for falls through to
    // JUCE's own lookup.
    if (auto t = EmbeddedFonts::typefaceFor (f))
        return t;
    return LookAndFeel_V4::getTypefaceForFont (f);
}

// Both button passes call this: the background draws the track, and the text starts to the right
// of it. A button 100 by 24 gives a track 12 high and 20.4 wide at x 5, y 6. Lower buttons shrink
// it to keep 4 pixels above and below, and at a height of 8 or less it has no size left.
juce::Rectangle<float> SynthLAF::switchTrack (const juce::Button& b)
{
    const float h = (float) b.getHeight();
    const float th = juce::jlimit (0.0f, 12.0f, h - 8.0f);
    return { 5.0f, (h - th) / 2.0f, juce::jmin (th * 1.7f, juce::jmax (0.0f, (float) b.getWidth() - 10.0f)), th };
}

// The first matching property decides the look, and a button with none of them gets the plain one
// at the end. `bandePanneau` has no branch here, so it takes the plain background and differs only
// in its text. Give a button a single look property: drawButtonText tests them in another order.
void SynthLAF::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool down)
{
    using namespace SynthUI;
    const float w = (float) b.getWidth(), h = (float) b.getHeight();
    // Half a pixel in from each edge, so that a 1 px outline falls on whole pixels and is not cut
    // off at the button's bounds.
    const juce::Rectangle<float> r (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f));
    const bool active = highlighted || down;
    const auto& props = b.getProperties();

    if (props.contains ("pastilleCouche"))
    {
        const bool on = b.getToggleState();
        // The button's own on-text colour also tints the fill and the outline, so setting that one
        // colour themes the whole pill.
        const auto onText = b.findColour (juce::TextButton::textColourOnId);
        auto fill = on ? INSET.interpolatedWith (onText, 0.2f) : INSET;
        if (active)
            fill = fill.brighter (0.12f);
        g.setColour (fill);
        g.fillRoundedRectangle (r, 5.0f);
        g.setColour (on ? onText : BORDER);
        g.drawRoundedRectangle (r, 5.0f, 1.0f);
        return;
    }

    if (props.contains ("switchLook"))
    {
        // An on/off switch: the button's inset, with a small track whose thumb sits right and lit
        // while on, left and dark while off (the text is drawn beside it).
        const float e = lookutil::inactif (b) ? 0.4f : 1.0f;
        const bool on = b.getToggleState();
        g.setColour (alphaTimes (active ? INSET.brighter (0.2f) : INSET, e));
        g.fillRoundedRectangle (r, 4.0f);
        g.setColour (alphaTimes (on ? ACCENT : BORDER, e));
        g.drawRoundedRectangle (r, 4.0f, 1.0f);
        const auto track = switchTrack (b);
        g.setColour (alphaTimes (on ? ACCENT : PAGE, e));
        g.fillRoundedRectangle (track, track.getHeight() / 2.0f);
        g.setColour (alphaTimes (on ? ACCENT : TEXT_LO, e));
        g.drawRoundedRectangle (track, track.getHeight() / 2.0f, 1.0f);
        // The thumb leaves 2 pixels of track around it. For the track 12 high from x 5 to 25.4, it
        // is 8 wide and sits at x 15.4 when on and 7 when off.
        const float d = track.getHeight() - 4.0f;
        const float tx = on ? track.getRight() - 2.0f - d : track.getX() + 2.0f;
        // When on, the thumb lies on the accent, which differs by style, so its colour is checked
        // against that ground.
        g.setColour (alphaTimes (on ? Contrast::readable (TEXT_HI, ACCENT, 3.0) : TEXT_MID, e));
        g.fillEllipse (tx, track.getY() + 2.0f, d, d);
        return;
    }

    if (props.contains ("morlixSelector"))
    {
        // The rectangle is one pixel lower than the button, so buttons up to 27 high take the
        // small corner and the thinner, fainter outline.
        const bool small = r.getHeight() < 27.0f;
        const float corner = small ? 4.0f : 6.0f;
        g.setColour (active ? INSET.brighter (0.15f) : INSET);
        g.fillRoundedRectangle (r, corner);
        g.setColour (small ? ACCENT.withAlpha ((juce::uint8) 0xB2) : ACCENT.withAlpha ((juce::uint8) 0xFF));
        // The thicker outline steps in by its extra width, so it stays inside the button.
        g.drawRoundedRectangle (small ? r : r.reduced (0.1f), corner, small ? 1.0f : 1.2f);
        return;
    }

    const bool on = b.getToggleState();
    const float e = lookutil::inactif (b) ? 0.4f : 1.0f;
    juce::Colour fill;
    // Only a colour set on the button itself replaces the accent; a default held in the
    // look-and-feel's table does not count here.
    if (on)
        fill = b.isColourSpecified (juce::TextButton::buttonOnColourId) ? b.findColour (juce::TextButton::buttonOnColourId) : ACCENT;
    else
        fill = INSET;
    if (active)
        fill = fill.brighter (on ? 0.1f : 0.25f);
    g.setColour (alphaTimes (fill, e));
    g.fillRoundedRectangle (r, 4.0f);
    // An opaque lit fill marks its own edge; an unlit or translucent one needs the border. The
    // test reads the fill before the dimming factor is applied, so disabling a lit button does not
    // make a border appear.
    if (! (on && fill.getAlpha() == 0xFF))
    {
        g.setColour (alphaTimes (BORDER, e));
        g.drawRoundedRectangle (r, 4.0f, 1.0f);
    }
}

// Must agree with drawButtonBackground on the look and on the dimming of disabled buttons, as this
// text is painted over that background.
void SynthLAF::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    using namespace SynthUI;
    const int w = b.getWidth(), h = b.getHeight();
    const auto& props = b.getProperties();
    const float e = lookutil::inactif (b) ? 0.4f : 1.0f;
    const bool on = b.getToggleState();

    if (props.contains ("bandePanneau"))
    {
        g.setFont (titleFont());
        g.setColour (alphaTimes (TEXT_HI, e));
        g.drawText (b.getButtonText(), 10, 0, juce::jmax (0, w - 10), h, juce::Justification::centredLeft, true);
        return;
    }

    if (props.contains ("switchLook"))
    {
        const auto track = switchTrack (b);
        // The room runs from 3 pixels after the track to 3 pixels before the right edge: in a
        // button 100 wide and 24 high, from 28.4 to 97. The font starts at 0.55 of the height,
        // limited to 8 to 11 px, and shrinks further if the text is wider than that.
        const auto room = b.getLocalBounds().toFloat().withLeft (track.getRight() + 3.0f).withTrimmedRight (3.0f);
        g.setFont (lookutil::fitted (juce::Font (juce::jlimit (8.0f, 11.0f, 0.55f * (float) h), juce::Font::bold),
                                     b.getButtonText(), room.getWidth()));
        g.setColour (alphaTimes (on ? TEXT_HI : TEXT_MID, e));
        g.drawText (b.getButtonText(), room, juce::Justification::centredLeft, false);
        return;
    }

    if (props.contains ("pastilleCouche"))
    {
        auto c = on ? b.findColour (juce::TextButton::textColourOnId) : TEXT_MID;
        // A missing `eteinte` counts as false. When true it fades the label to 38 % and leaves the
        // background as it is, on or off.
        if ((bool) props.getWithDefault ("eteinte", false))
            c = alphaTimes (c, 0.38f);
        g.setColour (c);
        g.setFont (juce::Font (12.0f, juce::Font::bold));
        // The label is centred in the first 40 pixels, not in the whole button, so it keeps its
        // place whatever the button's width.
        g.drawText (b.getButtonText(), 0, 0, 40, h, juce::Justification::centred, false);
        return;
    }

    if (props.contains ("morlixSelector"))
    {
        drawModelSelectorText (g, b);
        return;
    }

    juce::Colour c;
    // With no colour of its own, a lit button writes in INSET, the ground colour of an unlit one,
    // to stand out from the accent fill.
    if (on)
        c = b.isColourSpecified (juce::TextButton::textColourOnId) ? b.findColour (juce::TextButton::textColourOnId) : INSET;
    else
        c = b.isColourSpecified (juce::TextButton::textColourOffId) ? b.findColour (juce::TextButton::textColourOffId) : TEXT_MID;
    g.setFont (lookutil::fitted (juce::Font (juce::jlimit (8.0f, 12.0f, 0.62f * (float) h), juce::Font::bold),
                                 b.getButtonText(), (float) w - 4.0f));
    const auto bounds = b.getLocalBounds().toFloat();
    if (on && props.contains ("neon"))
    {
        // The glow is eight faint copies of the text, shifted by 1.5 pixels around it at 16 %
        // alpha; where they overlap they add up. They go first so that the sharp text lands on
        // top.
        g.setColour (alphaTimes (c, e * 0.16f));
        static const std::pair<float, float> offsets[] = { { -1.5f, -1.5f }, { -1.5f, 0.0f }, { -1.5f, 1.5f }, { 0.0f, -1.5f },
                                                           { 0.0f, 1.5f },   { 1.5f, -1.5f }, { 1.5f, 0.0f },  { 1.5f, 1.5f } };
        for (auto [dx, dy] : offsets)
            g.drawText (b.getButtonText(), bounds.translated (dx, dy), juce::Justification::centred, false);
    }
    g.setColour (alphaTimes (c, e));
    g.drawText (b.getButtonText(), bounds, juce::Justification::centred, false);
}

namespace
{
/** The parts of a selector button from left to right: the mark, the name, the chip. */
struct SelectorParts
{
    // In pixels. chipX is a position inside the button, while rem is the width left for the name
    // once the mark and the chip are taken. Without a chip, chipX and chipW stay 0.
    float pad, avail, markS, markW, chipX, chipW, rem;
};

// A button 200 by 30 with a chip gives pad 12, avail 176, mark 13, chip 48 at x 140 and rem 115.
// Each part is capped by what the earlier ones left, so a very narrow button ends with zero
// widths, not negative ones.
SelectorParts selectorParts (const juce::Button& b)
{
    const int w = b.getWidth(), h = b.getHeight();
    const bool big = h >= 27;
    SelectorParts p {};
    p.pad = big ? 12.0f : 8.0f;
    p.avail = big ? (float) juce::jmax (0, w - 24) : (float) juce::jmax (0, w - 16);
    p.markS = juce::jlimit (10.0f, 14.0f, 0.46f * (float) h);
    p.markW = juce::jmin ((float) (int) p.markS, p.avail);
    p.rem = p.avail - p.markW;
    // An absent property reads as an empty string. An empty value still selects the selector look,
    // but without a chip, and the name gets the freed width.
    if (b.getProperties()["morlixSelector"].toString().isNotEmpty())
    {
        p.chipW = juce::jmin (big ? 48.0f : 42.0f, p.rem);
        p.chipX = p.avail + p.pad - p.chipW;
        p.rem -= p.chipW;
    }
    return p;
}
} // namespace

SynthLAF::SelectorName SynthLAF::selectorName (const juce::Button& b)
{
    const auto p = selectorParts (b);
    const float h = (float) juce::jmax (0, b.getHeight());
    // The name keeps 6 pixels free on both sides. In the 200 by 30 example it starts at 12 + 13 +
    // 6 = 31 and is 115 - 12 = 103 wide, so it ends at 134, 6 before the chip.
    return { juce::Font (juce::jlimit (11.0f, 13.5f, 0.45f * h), juce::Font::bold),
             { p.pad + p.markW + 6.0f, 0.0f, juce::jmax (0.0f, p.rem - 12.0f), h } };
}

void SynthLAF::drawModelSelectorText (juce::Graphics& g, juce::TextButton& b)
{
    using namespace SynthUI;
    const int h = b.getHeight();
    const float hh = (float) juce::jmax (0, h);
    const auto parts = selectorParts (b);
    const float pad = parts.pad;

    // Mark: an eighth note.
    const float S = parts.markS;
    const float markW = parts.markW;
    const float T = 0.86f * S;
    // The note is T wide and S high, centred in the mark's column and in the button's height; all
    // its points below are fractions of these two, so it scales as one piece.
    const float mx = pad + (markW - T) / 2.0f, my = (hh - S) / 2.0f;
    const float r = 0.3f * T;
    g.setColour (ACCENT);
    g.fillEllipse (mx, my + S - 2.0f * r, 2.0f * r, 2.0f * r);
    // The stem is 1.6 thick, so moving it in by half of that, 0.8, lines its outer side up with
    // the right edge of the note head.
    const float sx = mx + 2.0f * r - 0.8f;
    g.drawLine (sx, my + S - r, sx, my, 1.6f);
    juce::Path flag;
    flag.startNewSubPath (sx, my);
    flag.quadraticTo (sx + 0.55f * T, my + 0.2f * S, sx + 0.35f * T, my + 0.5f * S);
    g.strokePath (flag, juce::PathStrokeType (1.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // Chip.
    const auto name = b.getProperties()["morlixSelector"].toString();
    const float chipX = parts.chipX, chipW = parts.chipW;
    if (name.isNotEmpty())
    {
        if (b.getProperties().contains ("legendeCouleur"))
        {
            // The property holds the ARGB value as a signed int; going through int to uint32 keeps
            // the bits, including those of an alpha above 0x7F.
            const juce::Colour c ((juce::uint32) (int) b.getProperties()["legendeCouleur"]);
            const auto font = captionFont();
            const float tw = font.getStringWidthFloat (name) + 10.0f;
            const float cw = juce::jmin (chipW, tw);
            // A pill that fits is pushed to the right end of the chip: with the chip at 140 and 48
            // wide, a pill of 36 starts at 152. One wider than the chip is centred on it instead,
            // so a pill of 60 starts at 134 and extends 6 past each side.
            const juce::Rectangle<float> pill (chipX + chipW - cw + (cw - tw) / 2.0f, (hh - 16.0f) / 2.0f, tw, 16.0f);
            g.setColour (c);
            g.drawRoundedRectangle (pill.reduced (0.5f), 4.0f, 1.0f);
            g.setFont (font);
            g.drawText (name, pill, juce::Justification::centred, false);
        }
        else
        {
            // At least 10: the chip stays above 9 px in a frame drawn a little under its scale.
            g.setFont (captionFont().withHeight (juce::jlimit (10.0f, 10.5f, 0.36f * (float) h)));
            g.setColour (TEXT_LO);
            g.drawText (name, juce::Rectangle<float> (chipX, 0.0f, chipW, hh), juce::Justification::centredRight, false);
        }
    }

    // Font and area come from selectorName, so code that asks there where the name goes gets
    // exactly what is painted.
    const auto text = selectorName (b);
    g.setFont (text.font);
    g.setColour (TEXT_HI);
    g.drawText (b.getButtonText(), text.area, juce::Justification::centred, true);
}

void SynthLAF::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (SynthUI::CARD);
    g.setColour (SynthUI::BORDER);
    g.drawRect (0, 0, width, height, 1);
}

void SynthLAF::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& text)
{
    auto font = juce::Font (12.5f, juce::Font::bold).withExtraKerningFactor (0.06f);
    g.setFont (font);
    g.setColour (SynthUI::ACCENT);
    // The title sits on the bottom of the upper four fifths of the row, which leaves a gap before
    // the items: in a row 30 high, the text box is 24. It starts 12 pixels in and stops 4 before
    // the right edge.
    g.drawFittedText (text.toUpperCase(), area.getX() + 12, area.getY(), area.getWidth() - 16,
                      (int) ((float) area.getHeight() * 0.8f), juce::Justification::bottomLeft, 1);
}

juce::Font SynthLAF::getPopupMenuFont()
{
    return juce::Font (16.0f, juce::Font::plain);
}

void SynthLAF::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                          int& idealWidth, int& idealHeight)
{
    LookAndFeel_V4::getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
    // Separators keep the framework's size. For other items the framework's result is a starting
    // point: a height of 22 is raised to 28, one of 40 stays, and the width gains 24 pixels.
    if (! isSeparator)
    {
        if (idealHeight < 29)
            idealHeight = 28;
        idealWidth += 24;
    }
}

// sliderPos is already a pixel position along the slider's axis, not a value, so it is used
// directly as the centre of the thumb. The thumb is drawn last to cover the end of the lit part.
// Styles other than the two handled here, such as bars and two-value sliders, go to the framework.
void SynthLAF::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                 float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& s)
{
    using namespace SynthUI;
    const float e = lookutil::inactif (s) ? 0.35f : 1.0f;
    if (style == juce::Slider::LinearHorizontal)
    {
        const float cy = (float) y + (float) height / 2.0f;
        const float left = (float) x + 5.0f, right = (float) (x + width) - 5.0f;
        g.setColour (alphaTimes (TRACK, e));
        g.fillRoundedRectangle (left, cy - 2.0f, right - left, 4.0f, 2.0f);
        g.setColour (alphaTimes (ACCENT, e));
        // The track begins 5 pixels inside the bounds; a thumb left of that point gives an empty
        // lit part, not a negative width.
        g.fillRoundedRectangle (left, cy - 2.0f, juce::jmax (0.0f, sliderPos - left), 4.0f, 2.0f);
        g.setColour (alphaTimes (INSET, e));
        g.fillEllipse (sliderPos - 5.5f, cy - 5.5f, 11.0f, 11.0f);
        g.setColour (alphaTimes (ACCENT, e));
        g.drawEllipse (sliderPos - 5.5f, cy - 5.5f, 11.0f, 11.0f, 2.0f);
        return;
    }
    if (style == juce::Slider::LinearVertical)
    {
        const float cx = (float) x + (float) width / 2.0f;
        const float top = (float) y + 5.0f, bottom = (float) (y + height) - 5.0f;
        g.setColour (alphaTimes (TRACK, e));
        g.fillRoundedRectangle (cx - 2.0f, top, 4.0f, bottom - top, 2.0f);
        g.setColour (alphaTimes (ACCENT, e));
        // The lit part runs from the thumb down to the bottom, because a vertical slider has its
        // low values there and y grows downwards.
        g.fillRoundedRectangle (cx - 2.0f, sliderPos, 4.0f, juce::jmax (0.0f, bottom - sliderPos), 2.0f);
        g.setColour (alphaTimes (INSET, e));
        g.fillEllipse (cx - 6.0f, sliderPos - 6.0f, 12.0f, 12.0f);
        g.setColour (alphaTimes (ACCENT, e));
        g.drawEllipse (cx - 6.0f, sliderPos - 6.0f, 12.0f, 12.0f, 2.0f);
        return;
    }
    LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, s);
}

void SynthLAF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float pos, float a0, float a1,
                                 juce::Slider& s)
{
    PotardMorlix::dessiner (g, x, y, width, height, pos, a0, a1, ! lookutil::inactif (s));
}

juce::Label* SynthLAF::createSliderTextBox (juce::Slider& s)
{
    // The smart format is only for continuous sliders without a text function; a slider that
    // brings its own text or a fixed step keeps its own formatting. It is set before the text box
    // is created.
    if (! s.textFromValueFunction && s.getInterval() == 0.0)
        DS::applySmartFormat (s);
    auto* l = LookAndFeel_V4::createSliderTextBox (s);
    const auto font = SynthUI::valueFont();
    if (l->getFont() != font)
        l->setFont (font);
    // These are overrides on the label itself, so the look's table does not reach them after a
    // style change; Styles::recolorer carries them over. It keeps the alpha, so the transparent
    // ones stay transparent whichever slot they match.
    l->setColour (juce::Label::textColourId, SynthUI::TEXT_HI);
    l->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    l->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    return l;
}

void SynthLAF::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path, juce::Image&)
{
    // The ground goes down first, then the card-coloured shape and its outline over it. The image
    // argument, which the framework offers as a cache, is not used: the shape is painted from its
    // path each time.
    CallOutGround::fill (box, g, SynthUI::PAGE);
    g.setColour (SynthUI::CARD);
    g.fillPath (path);
    g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x8C));
    g.strokePath (path, juce::PathStrokeType (1.2f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void SynthLAF::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    lookutil::placeComboText (box, label, getComboBoxFont (box));
}

void SynthLAF::drawComboBoxTextWhenNothingSelected (juce::Graphics& g, juce::ComboBox& box, juce::Label& label)
{
    drawNothingSelected (g, box, label);
}

void SynthLAF::drawNothingSelected (juce::Graphics& g, juce::ComboBox& box, juce::Label& label)
{
    // Both colours are made opaque first, so that the contrast is worked out on full colours, not
    // on translucent ones whose result depends on what lies behind.
    const auto ground = box.findColour (juce::ComboBox::backgroundColourId).withAlpha (1.0f);
    g.setColour (Contrast::readable (box.findColour (juce::ComboBox::textColourId).withAlpha (1.0f), ground));
    // Being static, this takes font and borders from the label's current look-and-feel, so the
    // text lines up with what that look draws for a chosen item.
    auto& look = label.getLookAndFeel();
    const auto font = look.getLabelFont (label);
    g.setFont (font);
    const auto area = look.getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    // As many lines as fit, and at least one: an area 40 high with a 16 px font allows 2.
    g.drawFittedText (box.getTextWhenNothingSelected(), area, label.getJustificationType(),
                      juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())), label.getMinimumHorizontalScale());
}

void SynthLAF::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                             juce::TextLayout& textLayout)
{
    // The button height is asked from this look at each paint, so an override of that method in a
    // derived look takes effect here as well.
    AlertBoxLook::paint (g, alert, textArea, textLayout, getAlertWindowButtonHeight());
}
