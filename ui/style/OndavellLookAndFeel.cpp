/*
 * Draws the full editor's widgets from the palette globals, in two ways: colour ids are copied
 * from the palette and copied again through a style subscription, while some drawing methods read
 * the palette directly at each paint. Fonts, knobs and combo box text are handed to shared
 * helpers. The call-out box background is the one drawing cached here: its picture carries, as
 * image properties, the colours it was drawn with and the area it covers, and these decide when to
 * redraw and how much to blend.
 */
#include "ui/style/OndavellLookAndFeel.h"
#include "ui/style/CallOutGround.h"
#include "ui/style/SmoothStretch.h"
#include "ui/style/Palette.h"
#include "ui/style/EmbeddedFonts.h"
#include "ui/style/Styles.h"
#include "ui/style/SynthLAF.h"
#include <cmath>

OndavellLookAndFeel::OndavellLookAndFeel()
{
    appliquerCouleurs();
    // The callback captures this, so the destructor calls desabonner with the same key.
    StyleRegistre::abonner (this, [this] { appliquerCouleurs(); });
}

OndavellLookAndFeel::~OndavellLookAndFeel()
{
    StyleRegistre::desabonner (this);
}

// setColour stores a copy of each value, so a changed palette global reaches the widgets that use
// these ids only when this runs again.
void OndavellLookAndFeel::appliquerCouleurs()
{
    const auto none = juce::Colours::transparentBlack;
    setColour (juce::Slider::rotarySliderFillColourId, DS::ACCENT);
    setColour (juce::Slider::rotarySliderOutlineColourId, DS::BG0);
    setColour (juce::Slider::thumbColourId, DS::ACCENT);
    setColour (juce::Slider::textBoxTextColourId, DS::TEXT_MID);
    setColour (juce::Slider::textBoxBackgroundColourId, DS::BG0);
    setColour (juce::Slider::textBoxOutlineColourId, none);
    setColour (juce::Slider::trackColourId, DS::ACCENT);
    setColour (juce::Slider::backgroundColourId, DS::BG0);
    setColour (juce::Label::textColourId, DS::TEXT_MID);
    setColour (juce::Label::backgroundColourId, none);
    setColour (juce::TextButton::buttonColourId, DS::TAB_OFF);
    setColour (juce::TextButton::buttonOnColourId, DS::TAB_ON);
    setColour (juce::TextButton::textColourOffId, DS::TEXT_LO);
    setColour (juce::TextButton::textColourOnId, DS::ACCENT);
    setColour (juce::ListBox::backgroundColourId, DS::BG0);
    setColour (juce::ListBox::outlineColourId, DS::BORDER);
    setColour (juce::ScrollBar::thumbColourId, DS::BORDER2);
    setColour (juce::ScrollBar::trackColourId, DS::BG0);
    setColour (juce::ComboBox::backgroundColourId, DS::BG1);
    setColour (juce::ComboBox::textColourId, DS::TEXT_MID);
    setColour (juce::ComboBox::outlineColourId, DS::BORDER);
    setColour (juce::ComboBox::arrowColourId, DS::ACCENT);
    setColour (juce::PopupMenu::backgroundColourId, SynthUI::CARD);
    setColour (juce::PopupMenu::textColourId, SynthUI::TEXT_HI);
    setColour (juce::PopupMenu::headerTextColourId, SynthUI::ACCENT);
    // 0x40 is 64 of 255, about a quarter opaque, so the menu's background shows through the
    // highlight.
    setColour (juce::PopupMenu::highlightedBackgroundColourId, SynthUI::ACCENT.withAlpha ((juce::uint8) 0x40));
    setColour (juce::PopupMenu::highlightedTextColourId, SynthUI::ACCENT);
    setColour (juce::ToggleButton::textColourId, DS::TEXT_MID);
    setColour (juce::ToggleButton::tickColourId, DS::ACCENT);
    setColour (juce::ToggleButton::tickDisabledColourId, DS::TEXT_LO);
}

juce::Typeface::Ptr OndavellLookAndFeel::getTypefaceForFont (const juce::Font& f)
{
    // Null means that the font asks for a name with no embedded typeface; the base class then
    // resolves it.
    if (auto t = EmbeddedFonts::typefaceFor (f))
        return t;
    return LookAndFeel_V4::getTypefaceForFont (f);
}

void OndavellLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted,
                                                bool down)
{
    // The half-unit inset keeps the outline, which is centred on this edge, inside the button's
    // bounds.
    const auto r = b.getLocalBounds().toFloat().reduced (0.5f);
    const bool on = b.getToggleState();
    // The colour is looked up by toggle state, and the background colour passed in is ignored.
    auto base = b.findColour (on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);
    if (down)
        base = base.brighter (0.1f);
    // A button that is on shows no hover change, though it still brightens when pressed. One that
    // is off, pressed and highlighted is brightened twice.
    if (highlighted && ! on)
        base = base.brighter (0.05f);
    g.setColour (base);
    g.fillRoundedRectangle (r, 3.0f);
    // The accent bar marks the selected member of a radio group; an ordinary toggle that is on has
    // a group id of 0 and gets none.
    if (on && b.getRadioGroupId() > 0)
    {
        g.setColour (DS::ACCENT);
        g.fillRect (r.getX() + 4.0f, r.getBottom() - 2.5f, r.getWidth() - 8.0f, 2.5f);
    }
    g.setColour (on ? DS::ACCENT.withAlpha (0.3f) : DS::BORDER.withAlpha (0.6f));
    g.drawRoundedRectangle (r, 3.0f, 0.5f);
}

juce::Font OndavellLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The text grows with the button up to a cap: a height of 20 gives 14.4, and from 21 up it
    // stays at 15.
    return juce::Font (juce::jmin ((float) buttonHeight * 0.72f, 15.0f), juce::Font::bold);
}

void OndavellLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    // The background is already filled, but the text is left to the label's open editor; drawing
    // it here too would show it twice.
    if (label.isBeingEdited())
        return;
    const float factor = lookutil::inactif (label) ? 0.5f : 1.0f;
    g.setColour (lookutil::alphaTimes (label.findColour (juce::Label::textColourId), factor));
    g.setFont (label.getFont());
    g.drawFittedText (label.getText(), label.getLocalBounds().reduced (1), label.getJustificationType(), 2, 1.0f);
}

void OndavellLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                            float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                            juce::Slider& s)
{
    // Sliders with two thumbs need the min and max positions, which the drawing below doesn't use.
    if (style == juce::Slider::TwoValueHorizontal || style == juce::Slider::TwoValueVertical)
    {
        LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, s);
        return;
    }
    const double mn = s.getMinimum(), mx = s.getMaximum();
    // Bipolar means that zero lies strictly inside the range, so a range from 0 up fills from its
    // start. The last test keeps the division below away from a vanishing range. For -12 to 36,
    // zero is 12 / 48 = 0.25.
    const bool bipolar = mn < 0.0 && mx > 0.0 && (mx - mn) > 0.000001;
    const float zero = bipolar ? (float) ((0.0 - mn) / (mx - mn)) : 0.0f;
    const auto fill = DS::ACCENT.withAlpha (0.9f);
    const auto thumb = juce::Colours::white.withAlpha (0.85f);
    const auto track = juce::Colour (0xff303030);

    if (style == juce::Slider::LinearHorizontal)
    {
        const float cy = (float) y + (float) height / 2.0f;
        g.setColour (track);
        g.fillRoundedRectangle ((float) x, cy - 1.5f, (float) width, 3.0f, 1.5f);
        // The fill runs between zero and the thumb, on either side. With x = 0, width 200 and zero
        // at 0.25, origin is 50; a thumb at 30 then gives a fill that starts at 30 and is 20 wide.
        const float origin = bipolar ? (float) x + zero * (float) width : (float) x;
        g.setColour (fill);
        g.fillRoundedRectangle (juce::jmin (sliderPos, origin), cy - 1.5f, std::abs (sliderPos - origin), 3.0f, 1.5f);
        g.setColour (thumb);
        g.fillRoundedRectangle (sliderPos - 4.0f, cy - 0.35f * (float) height, 8.0f, 0.7f * (float) height, 2.0f);
        return;
    }

    const float cx = (float) x + (float) width / 2.0f;
    g.setColour (track);
    g.fillRoundedRectangle (cx - 1.5f, (float) y, 3.0f, (float) height, 1.5f);
    // y grows downwards, so the fraction is taken off the bottom edge: with y = 0, height 100 and
    // zero at 0.25, origin is 75. Without a zero point the fill rises from the bottom.
    const float origin = bipolar ? (float) y + (float) height - zero * (float) height : (float) (y + height);
    g.setColour (fill);
    g.fillRoundedRectangle (cx - 1.5f, juce::jmin (sliderPos, origin), 3.0f, std::abs (origin - sliderPos), 1.5f);
    g.setColour (thumb);
    g.fillRoundedRectangle (cx - 0.35f * (float) width, sliderPos - 4.0f, 0.7f * (float) width, 8.0f, 2.0f);
}

void OndavellLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float pos, float a0,
                                            float a1, juce::Slider& s)
{
    PotardMorlix::dessiner (g, x, y, width, height, pos, a0, a1, ! lookutil::inactif (s));
}

namespace
{
const juce::Identifier drawnAreaKey ("calloutDrawnArea");

/** The box's area (its own units, whole units around whole device pixels, one unit of margin)
    that holds every pixel of `picture` not left fully transparent, packed as x, y, width, height
    in 16 bits each. */
juce::int64 drawnArea (const juce::Image& picture, float scale)
{
    // The rows are read as PixelARGB below, so the picture must be in ARGB format, as the caller
    // creates it.
    const juce::Image::BitmapData data (picture, juce::Image::BitmapData::readOnly);
    // The bounds start inside out, so the first row with a visible pixel sets all four, and x1
    // stays at -1 if there is none.
    int x0 = picture.getWidth(), x1 = -1, y0 = picture.getHeight(), y1 = -1;
    for (int y = 0; y < data.height; ++y)
    {
        const auto* row = reinterpret_cast<const juce::PixelARGB*> (data.getLinePointer (y));
        // Scans inwards from both ends and stops at the first visible pixel on each side. In a
        // fully transparent row first passes last, and the row is skipped.
        int first = 0, last = data.width - 1;
        while (first <= last && row[first].getAlpha() == 0)
            ++first;
        while (last >= first && row[last].getAlpha() == 0)
            --last;
        if (first > last)
            continue;
        x0 = juce::jmin (x0, first);
        x1 = juce::jmax (x1, last);
        y0 = juce::jmin (y0, y);
        // Rows are visited from top to bottom, so the latest visible one is the lowest.
        y1 = y;
    }
    // Zero unpacks to an empty rectangle, so the caller's clip becomes empty and nothing is
    // blended.
    if (x1 < x0)
        return 0;
    // Rounding goes outwards so that no edge pixel is lost. At scale 1.5, pixels 10 to 40 give
    // left = 6 - 1 = 5 and right = 28 + 1 = 29, a width of 24.
    const int left = juce::jmax (0, (int) std::floor ((float) x0 / scale) - 1);
    const int top = juce::jmax (0, (int) std::floor ((float) y0 / scale) - 1);
    const int right = (int) std::ceil ((float) (x1 + 1) / scale) + 1, bottom = (int) std::ceil ((float) (y1 + 1) / scale) + 1;
    // The clamp keeps a large or negative value from spilling into the neighbouring 16-bit fields.
    const auto field = [] (int v) { return (juce::int64) juce::jlimit (0, 0xffff, v); };
    return field (left) | (field (top) << 16) | (field (right - left) << 32) | (field (bottom - top) << 48);
}
} // namespace

void OndavellLookAndFeel::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                                    juce::Image& picture)
{
    // The shadow, the translucent fill and the outline are drawn once into the box's picture at
    // the device's pixels, and every paint is one blend of it. The box clears the picture when
    // its outline moves; a new size, scale or style draws it again.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // At least one pixel each way, so an empty box still gets a valid image. At scale 1.25 a box
    // 200 wide needs 250 pixels.
    const int w = juce::jmax (1, juce::roundToInt ((float) box.getWidth() * scale));
    const int h = juce::jmax (1, juce::roundToInt ((float) box.getHeight() * scale));
    const auto& scheme = getCurrentColourScheme();
    // Runs at every paint, before the blend, and isn't part of the kept picture.
    CallOutGround::fill (box, g, scheme.getUIColour (ColourScheme::UIColour::windowBackground));
    const auto fill = scheme.getUIColour (ColourScheme::UIColour::widgetBackground).withAlpha (0.8f);
    const auto line = scheme.getUIColour (ColourScheme::UIColour::outline).withAlpha (0.8f);
    // Both colours go into one 64-bit key, fill in the high half and outline in the low half. A
    // style change that alters either one makes the key differ and forces a redraw.
    const auto colours = (juce::int64) (((juce::uint64) fill.getARGB() << 32) | line.getARGB());
    static const juce::Identifier coloursKey ("calloutColours");
    // An invalid image has no property set to read, hence the test. Its width of 0 also never
    // equals w, so it is always drawn.
    const auto* drawnWith = picture.isValid() ? picture.getProperties()->getVarPointer (coloursKey) : nullptr;
    if (picture.getWidth() != w || picture.getHeight() != h || drawnWith == nullptr || (juce::int64) *drawnWith != colours)
    {
        picture = juce::Image (juce::Image::ARGB, w, h, true);
        juce::Graphics p (picture);
        // The path is in the box's units; this scale takes it, the shadow and the stroke to the
        // picture's pixels.
        p.addTransform (juce::AffineTransform::scale (scale));
        juce::DropShadow (juce::Colours::black.withAlpha (0.7f), 8, { 0, 2 }).drawForPath (p, path);
        p.setColour (fill);
        p.fillPath (path);
        p.setColour (line);
        p.strokePath (path, juce::PathStrokeType (2.0f));
        picture.getProperties()->set (coloursKey, colours);
        // Must follow the drawing, since it scans the finished pixels. The properties belong to
        // this image, so they go when it is replaced.
        picture.getProperties()->set (drawnAreaKey, drawnArea (picture, scale));
    }
    // The shadow fades out well inside the box's edges: only the part of the box it reaches is blended.
    const juce::Graphics::ScopedSaveState keep (g);
    if (const auto* area = picture.getProperties()->getVarPointer (drawnAreaKey))
    {
        // Unpacks the fields in the order drawnArea wrote them. The masks remove the higher
        // fields, and for the height also the sign bits that the shift brings in when the top bit
        // is set.
        const auto packed = (juce::int64) *area;
        g.reduceClipRegion ((int) (packed & 0xffff), (int) ((packed >> 16) & 0xffff), (int) ((packed >> 32) & 0xffff),
                            (int) ((packed >> 48) & 0xffff));
    }
    SmoothStretch::copyAtDevicePixels (g, picture, box.getLocalBounds(), scale, 1.0f);
}

void OndavellLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    lookutil::placeComboText (box, label, getComboBoxFont (box));
}

void OndavellLookAndFeel::drawComboBoxTextWhenNothingSelected (juce::Graphics& g, juce::ComboBox& box, juce::Label& label)
{
    SynthLAF::drawNothingSelected (g, box, label);
}
