/*
 * Shows one mixer strip and turns mouse actions on it into parameter changes. The sliders carry
 * values and modulation but take no mouse clicks: the strip tests the pointer against the
 * rectangles set in resized() and moves them itself. In the other direction tick() reads the
 * parameters and meters, and asks for a repaint only when their text key differs from the last
 * one. Painting has two layers, a kept picture of the still parts and the live meters over it. A
 * parameter the strip lacks is skipped throughout by has().
 */
#include "ui/mixer/ChannelStrip.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/style/Palette.h"

namespace
{
// The card's edge lies 1.5 px in and its corners 3 px further: past this rim it covers every pixel.
constexpr int cardRim = 5;

// The strip's text sizes.
constexpr float textSize = StripMeters::textSize, titleSize = 11.5f, panTextSize = 8.5f;

// The right and bottom edges are outside, so two rectangles that touch share no pixel: x = 4 with
// width 10 covers 4 to 13.
bool inside (juce::Rectangle<int> r, juce::Point<int> p) noexcept
{
    return p.x >= r.getX() && p.y >= r.getY() && p.x < r.getRight() && p.y < r.getBottom();
}

juce::Font font (float height, bool bold)
{
    return juce::Font (height, bold ? juce::Font::bold : juce::Font::plain);
}

// Only the plus has to be added, as a negative number brings its own sign: 2.5 becomes "+2.5".
juce::String oneDecimal (float v)
{
    return (v >= 0.0f ? "+" : "") + juce::String (v, 1);
}
} // namespace

ChannelStrip::ChannelStrip()
{
    setOpaque (true);   // paint() covers the whole area: a meter frame repaints the strip alone
    for (auto* s : { &fader, &panKnob })
    {
        s->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        s->setLookAndFeel (&look);
        // Clicks fall through to the strip, whose mouse methods decide which slider they move.
        s->setInterceptsMouseClicks (false, false);
    }
    fader.setSliderStyle (juce::Slider::LinearVertical);
    panKnob.setSliderStyle (juce::Slider::LinearHorizontal);
    // Shown again: the strip catches up at once, not a poll later.
    showingPoll.onJoin = [this] { tick(); };
}

ChannelStrip::~ChannelStrip()
{
    // The sliders must let go of the look before it is destroyed.
    fader.setLookAndFeel (nullptr);
    panKnob.setLookAndFeel (nullptr);
}

// Binds and shows a slider only for a parameter the strip has. The parameters must therefore be
// set before this call; resized() at the end places the sliders just added.
void ChannelStrip::brancherModulation (const juce::String& id)
{
    auto repaintStrip = [this] { repaint(); };
    if (has (volume))
    {
        bindKnob (fader, volume, id + "_vol", repaintStrip);
        addAndMakeVisible (fader);
    }
    if (has (pan))
    {
        bindKnob (panKnob, pan, id + "_pan", repaintStrip);
        addAndMakeVisible (panKnob);
    }
    resized();
}

juce::String ChannelStrip::volumeText (float v)
{
    // The value is a linear gain: 1 reads "+0.0 dB" and 0.5 reads "-6.0 dB". The floor of 0.0001,
    // which is -80 dB, also keeps zero away from the logarithm.
    if (v < 0.0001f)
        return "-inf";
    return oneDecimal (20.0f * std::log10 (v)) + " dB";
}

juce::String ChannelStrip::panText (float p)
{
    // Close to the centre the text is empty and paintStill draws none. Beyond that -0.5 gives
    // "50L" and 0.5 gives "50R".
    if (std::abs (p) <= 0.02f)
        return {};
    return juce::String ((int) std::lround (std::abs (p) * 100.0f)) + (p < 0.0f ? "L" : "R");
}

juce::String ChannelStrip::trimText (float db)
{
    return db == 0.0f ? juce::String() : "trim " + oneDecimal (db) + " dB";
}

juce::String ChannelStrip::levelText (float db)
{
    return db <= -60.0f ? juce::String ("-inf") : oneDecimal (db);
}

// Returns true when a repaint was asked for. The sliders are brought up to date on every call,
// before the key is compared.
bool ChannelStrip::tick()
{
    // The value comes from the parameter, so it is set without notification; otherwise each poll
    // would write it back as if the user had moved the fader.
    if (has (volume))
        fader.setValue (volume.read(), juce::dontSendNotification);
    if (has (pan))
        panKnob.setValue (pan.read(), juce::dontSendNotification);
    meters.read (meter);
    // A repaint only when something the strip shows has changed.
    juce::String key;
    meters.describe (key);
    // Four decimals let tiny changes pass without a repaint. A missing parameter adds "-", which
    // no number can equal, so gaining or losing one changes the key.
    for (auto* r : { &volume, &pan, &muted, &solo, &active, &group })
        key << (has (*r) ? juce::String (r->read(), 4) : juce::String ("-")) << ',';
    key << (leftRight() ? "LR" : "PK");
    if (trimDb != nullptr)
        key << ',' << trimDb->load();
    if (key == shownKey)
        return false;
    shownKey = key;
    publishProps();
    ++repaintsAsked;
    repaint();
    return true;
}

void ChannelStrip::publishProps()
{
    getProperties().set ("title", title);
    // Rounded to a tenth, so -12.34 is published as -12.3.
    getProperties().set ("level", std::round (meters.peakMeter.level * 10.0f) / 10.0f);
}

bool ChannelStrip::dim() const noexcept
{
    // A strip without an active switch counts as switched on and is dimmed by its mute alone.
    return (has (active) && ! on (active)) || on (muted);
}

float ChannelStrip::faderValueAt (int y) const noexcept
{
    // The top of the fader is 1 and the bottom 0: with the top at 100 and a height of 200, y = 150
    // gives 0.75. The height is at least 1 here, so an empty rectangle does not divide by zero.
    const float h = (float) juce::jmax (1, faderRect.getHeight());
    return juce::jlimit (0.0f, 1.0f, 1.0f - (float) (y - faderRect.getY()) / h);
}

void ChannelStrip::mouseDown (const juce::MouseEvent& e)
{
    const auto pos = e.getPosition();
    // Tested before the other cases, and it returns even when no menu opens, so a right-click
    // moves neither fader nor pan.
    if (e.mods.isPopupMenu())
    {
        if (inside (faderRect, pos) && has (volume) && fader.target != nullptr)
            fader.menus.ouvrirMenuModulation();
        else if (inside (panRect, pos) && has (pan) && panKnob.target != nullptr)
            panKnob.menus.ouvrirMenuModulation();
        return;
    }
    // Toggles the selection and stops there; mouseDrag and mouseUp skip the same modifier, so a
    // selecting click changes no parameter.
    if (e.mods.isCommandDown())
    {
        selected = ! selected;
        repaint();
        return;
    }
    if (inside (faderRect, pos) && has (volume))
    {
        // Kept as the reference for onFaderDrag, which reports the distance from here. It is set
        // before onFaderGrab runs, and the synchronous notification means the fader's listeners
        // have already had the new value by then.
        grabValue = faderValueAt (pos.y);
        fader.setValue (grabValue, juce::sendNotificationSync);
        if (onFaderGrab)
            onFaderGrab();
        repaint();
        return;
    }
    // A press outside the fader is handled like a drag, so the pan jumps to the pointer at once.
    mouseDrag (e);
}

void ChannelStrip::mouseDrag (const juce::MouseEvent& e)
{
    if (e.mods.isCommandDown() || e.mods.isPopupMenu())
        return;
    const auto pos = e.getPosition();
    // Buttons act in mouseUp; a drag across them does nothing.
    for (auto r : { muteRect, soloRect, activeRect, groupRect, editRect })
        if (inside (r, pos))
            return;
    if (inside (panRect, pos) && has (pan))
    {
        const float half = (float) panRect.getWidth() * 0.5f;
        // The distance from the centre over half the width: in a pan area 100 px wide, 25 px right
        // of the centre gives 0.5.
        const float p = juce::jlimit (-1.0f, 1.0f, (float) (pos.x - (panRect.getX() + panRect.getWidth() / 2)) / half);
        panKnob.setValue (p, juce::sendNotificationSync);
        repaint();
    }
    else if (inside (faderRect, pos) && has (volume))
    {
        const float v = faderValueAt (pos.y);
        fader.setValue (v, juce::sendNotificationSync);
        // The change since the grab, not since the last move: grabbed at 0.5 and now at 0.7, it
        // passes 0.2. A receiver must add it to the value it held at the grab.
        if (onFaderDrag)
            onFaderDrag (v - grabValue);
        repaint();
    }
}

void ChannelStrip::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isCommandDown() || e.mods.isPopupMenu())
        return;
    const auto pos = e.getPosition();
    // The switches are stored as floats; a flip writes exactly 0 or 1.
    auto flip = [this] (ParamRef& r) { r.write (on (r) ? 0.0f : 1.0f); repaint(); };
    if (inside (muteRect, pos) && has (muted))
        flip (muted);
    else if (inside (soloRect, pos) && has (solo))
        flip (solo);
    else if (inside (activeRect, pos) && has (active))
        flip (active);
    else if (inside (groupRect, pos) && has (group))
    {
        // Steps 0, 1, 2 and back to 0. The stored float is rounded first so that the remainder
        // works on a whole number.
        group.write ((float) ((juce::roundToInt (group.read()) + 1) % 3));
        repaint();
    }
    else if (inside (editRect, pos) && onEdit)
        onEdit();
}

juce::String ChannelStrip::getTooltip()
{
    // The areas are not components of their own, so the text is chosen by where the mouse is. An
    // area without its parameter or callback gives no tip.
    const auto pos = getMouseXYRelative();
    if (inside (soloRect, pos) && has (solo))
        return "S: solo - only the soloed strips are heard";
    if (inside (muteRect, pos) && has (muted))
        return "M: mute this strip";
    if (inside (activeRect, pos) && has (active))
        return "D: switch this layer on or off (red while it is off); an off layer plays no voices";
    if (inside (groupRect, pos) && has (group))
        return "Group: send this strip to GROUP A, GROUP B or neither (click to step through)";
    if (inside (faderRect, pos) && has (volume))
        return "Level: drag to set; double-click for 0 dB; Ctrl-click strips to move their faders together; "
               "right-click to modulate";
    if (inside (panRect, pos) && has (pan))
        return "Pan: drag to set; double-click for the centre; right-click to modulate";
    if (inside (editRect, pos) && onEdit)
        return "EDIT: open this layer's page";
    if (inside (titleRect, pos) && onRename)
        return "Double-click to rename this strip";
    return {};
}

void ChannelStrip::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto pos = e.getPosition();
    // The fader's value is a gain, so 1.0 is the 0 dB the tooltip promises.
    if (inside (faderRect, pos) && has (volume))
        fader.setValue (1.0, juce::sendNotificationSync);
    else if (inside (panRect, pos) && has (pan))
        panKnob.setValue (0.0, juce::sendNotificationSync);
    else if (inside (titleRect, pos) && onRename)
        onRename();
}

void ChannelStrip::resized()
{
    // From the top: title, pan, the S M D row, the group button, then the fader beside the
    // meters; under them the fader's and the meters' readouts, one a row, and the name with EDIT.
    const int w = getWidth(), h = getHeight(), third = (w - 8) / 3;
    titleRect = { 0, 10, w, 18 };
    panRect = { 6, 30, w - 12, 13 };
    soloRect = { 2, 48, third, 22 };
    muteRect = { third + 4, 48, third, 22 };
    // The last button takes what the division by three leaves over: at w = 100 the first two are
    // 30 px wide and this one 32, ending 2 px from the edge.
    activeRect = { 2 * third + 6, 48, w - 8 - 2 * third, 22 };
    groupRect = { 2, 73, w - 4, 20 };
    meters.barWidth = w >= 100 ? 14 : 12;
    const int meterWidth = StripMeters::widthFor (meters.barWidth);
    // The 76 px below the fader hold the readouts and the name row: at h = 400 the fader runs from
    // 100 to 324.
    const int faderBottom = juce::jmax (150, h) - 76;
    faderRect = { 4, 100, juce::jmax (0, w - 8 - meterWidth), faderBottom - 100 };
    // The meters start 14 px lower than the fader, which leaves room for their names, and end
    // level with it.
    meters.area = { w - 2 - meterWidth, 114, meterWidth, faderBottom - 114 };
    editRect = { w - 38, h - 21, 34, 17 };
    fader.setBounds (faderRect);
    panKnob.setBounds (panRect);
}

bool ChannelStrip::stillChanged()
{
    using namespace SynthUI;
    // Holds what paintStill draws from, colours included so that a change of style renews the
    // picture. Anything new drawn there must be added here, or the old picture stays.
    auto& d = stillKey;
    d.begin();
    d.add (getLocalBounds()).add (title).add (shortName).add (colour).add (selected);
    d.add (onEdit != nullptr).add (leftRight());
    d.add (trimDb != nullptr ? trimDb->load() : 0.0f);
    for (auto* r : { &volume, &pan, &muted, &solo, &active, &group })
        d.add (has (*r) ? r->read() : -1.0e9f);
    for (const auto& c : { PAGE, CARD, INSET, BORDER, TRACK, HANDLE, ACCENT, TEXT_HI, TEXT_MID, TEXT_LO })
        d.add (c);
    return d.changed();
}

void ChannelStrip::paint (juce::Graphics& g)
{
    // What stays between meter frames is kept as a picture; the meters are drawn over it. A strip
    // cut by the scroller's edge is drawn directly: its cut column must blend as drawing does.
    if (g.getClipBounds().contains (getLocalBounds()))
    {
        still.draw (g, getLocalBounds(), stillChanged(), [this] (juce::Graphics& pg) { paintStill (pg); });
    }
    else
    {
        paintStill (g);
    }
    // Drawn last and on every paint, as the meters are not part of the key above.
    meters.paint (g, leftRight(), dim(), getWidth());
}

void ChannelStrip::paintStill (juce::Graphics& g)
{
    using namespace SynthUI;
    const int w = getWidth(), h = getHeight();
    const bool d = dim();
    // The card covers all but a rim up to its corners: only that rim gets the backdrop.
    g.setColour (INSET);
    for (const auto rim : { juce::Rectangle<int> (0, 0, w, cardRim), juce::Rectangle<int> (0, h - cardRim, w, cardRim),
                            juce::Rectangle<int> (0, 0, cardRim, h), juce::Rectangle<int> (w - cardRim, 0, cardRim, h) })
        g.fillRect (rim);
    const juce::Rectangle<float> card (1.5f, 1.5f, (float) juce::jmax (0, w - 3), (float) juce::jmax (0, h - 3));
    g.setColour (selected ? BORDER : CARD);
    g.fillRoundedRectangle (card, 3.0f);
    if (selected)
    {
        g.setColour (colour.withAlpha ((juce::uint8) 0xe6));
        g.drawRoundedRectangle (card, 3.0f, 1.5f);
    }
    g.setColour (d ? BORDER : colour);
    g.fillRoundedRectangle (2.0f, 2.0f, (float) (w - 4), 5.0f, 2.0f);
    g.setColour (d ? HANDLE : TEXT_HI);
    g.setFont (font (titleSize, true));
    g.drawText (title, titleRect, juce::Justification::centred, true);

    if (has (pan))
    {
        const float p = juce::jlimit (-1.0f, 1.0f, pan.read());
        const auto r = panRect;
        const int cx = r.getX() + r.getWidth() / 2;
        g.setColour (PAGE);
        g.fillRoundedRectangle ((float) r.getX(), (float) r.getY() + 3.0f, (float) r.getWidth(),
                                (float) juce::jmax (0, r.getHeight() - 6), 2.0f);
        g.setColour (HANDLE);
        g.fillRect (cx, r.getY() + 2, 1, r.getHeight() - 4);
        g.setColour (d ? BORDER : colour.withAlpha ((juce::uint8) 0xe6));
        // The travel is 4 px shorter than half the width on each side, so the 6 px handle stays
        // inside: in a width of 100, full right puts it 43 to 49 px from the centre.
        g.fillRoundedRectangle ((float) cx + p * ((float) r.getWidth() * 0.5f - 4.0f) - 3.0f, (float) r.getY() + 1.0f,
                                6.0f, (float) r.getHeight() - 2.0f, 2.0f);
        const auto text = panText (p);
        if (text.isNotEmpty())
        {
            g.setColour (d ? HANDLE : TEXT_MID);
            g.setFont (font (panTextSize, true));
            g.drawText (text, r, juce::Justification::centred, true);
        }
    }
    paintButtons (g);
    paintFader (g);

    // The foot has room for one text: a short name wins, and the trim appears only without one and
    // when it is not zero.
    if (shortName.isNotEmpty())
    {
        g.setColour (d ? colour.withAlpha ((juce::uint8) 0x59) : colour);
        g.setFont (font (15.0f, true));
        g.drawText (shortName, 4, h - 20, editRect.getX() - 6, 18, juce::Justification::centredLeft, true);
    }
    else if (trimDb != nullptr && trimDb->load() != 0.0f)
    {
        // Beside EDIT when the strip has one, across the strip's foot otherwise.
        g.setColour (d ? HANDLE : TEXT_MID);
        g.setFont (font (textSize, false));
        const int room = onEdit ? editRect.getX() - 6 : w - 8;
        g.drawFittedText (trimText (trimDb->load()), 4, h - 20, room, 18,
                          onEdit ? juce::Justification::centredLeft : juce::Justification::centred, 1, 0.8f);
    }
    if (onEdit)
    {
        g.setColour (TRACK);
        g.fillRoundedRectangle (editRect.toFloat(), 3.0f);
        g.setColour (d ? TEXT_LO : colour);
        g.setFont (font (textSize, true));
        g.drawText ("EDIT", editRect, juce::Justification::centred, false);
    }
    // The scale does not move with the level, so it belongs to the kept picture.
    meters.paintScale (g, leftRight());
    g.setColour (BORDER);
    g.drawRect (0, 0, w, h, 1);
}

void ChannelStrip::paintButtons (juce::Graphics& g)
{
    using namespace SynthUI;
    auto button = [&g] (juce::Rectangle<int> r, juce::Colour fill, const juce::String& label, juce::Colour text)
    {
        g.setColour (fill);
        g.fillRoundedRectangle (r.toFloat(), 3.0f);
        g.setColour (text);
        g.setFont (font (11.0f, true));
        g.drawText (label, r, juce::Justification::centred, false);
    };
    if (has (solo))
        button (soloRect, on (solo) ? juce::Colour (0xff33cc55) : TRACK, "S", on (solo) ? juce::Colour (0xff0a1a0a) : TEXT_MID);
    if (has (muted))
        button (muteRect, on (muted) ? juce::Colour (0xffcecb00) : TRACK, "M", on (muted) ? INSET : TEXT_MID);
    // Coloured the other way round from S and M: plain while the layer is on, red while it is off.
    if (has (active))
        button (activeRect, on (active) ? TRACK : juce::Colour (0xffcc2222), "D", on (active) ? TEXT_MID : INSET);
    if (has (group))
    {
        // Rounded as in mouseUp, so the label agrees with the step a click starts from.
        const int gr = juce::roundToInt (group.read());
        const auto fill = gr == 1 ? juce::Colour (0xff4cc9f0) : gr == 2 ? juce::Colour (0xffaa88ff) : TRACK;
        const juce::String label = gr == 1 ? "A" : gr == 2 ? "B" : juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x94"));
        button (groupRect, fill, label, gr == 0 ? TEXT_MID : INSET);
    }
}

void ChannelStrip::paintFader (juce::Graphics& g)
{
    using namespace SynthUI;
    const bool d = dim();
    const auto r = faderRect;
    // Without a volume parameter the fader is drawn at full gain and reads "+0.0 dB".
    const float v = has (volume) ? volume.read() : 1.0f;
    const int cx = r.getX() + r.getWidth() / 2;
    const float t = 1.0f - juce::jlimit (0.0f, 1.0f, v);
    g.setColour (PAGE);
    g.fillRoundedRectangle ((float) cx - 5.0f, (float) r.getY(), 10.0f, (float) r.getHeight(), 2.0f);
    // The cap is 20 px high, so its top travels over the height less 20: with a height of 224 and
    // v = 0.75 it sits 51 px down. A gain above 1 keeps the cap at the top.
    const int ty = r.getY() + (int) ((float) (r.getHeight() - 20) * t);
    g.setColour (colour.withAlpha ((juce::uint8) (d ? 0x1a : 0x4c)));
    g.fillRoundedRectangle ((float) cx - 5.0f, (float) ty + 20.0f, 10.0f, (float) (r.getBottom() - ty - 20), 2.0f);
    // The cap keeps clear of the meters and of their names above them when the strip is narrow:
    // it ends 3 pixels short of the first bar.
    const int half = juce::jlimit (6, 13, r.getWidth() / 2 - 1);
    g.setColour (d ? BORDER : TEXT_HI);
    g.fillRoundedRectangle ((float) (cx - half), (float) ty, (float) (2 * half), 20.0f, 3.0f);
    g.setColour (TEXT_MID);
    g.fillRect (cx - half + 1, ty + 10, 2 * half - 2, 1);
    g.setColour (TEXT_MID);   // the readouts stay readable on the card in every style
    g.setFont (font (textSize, false));
    // The text uses the unclamped value, so a gain of 2 still reads "+6.0 dB".
    g.drawText (volumeText (v), 2, r.getBottom() + 3, getWidth() - 4, 14, juce::Justification::centred, true);
}
