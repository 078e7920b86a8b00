/*
 * Keeps pinned boxes that edit one parameter's depths and key curve on a layer until they are
 * closed or their host goes. MpeBoxLayer owns the boxes; each box stores slider edits in its
 * target's record and copies the record back into its sliders on a ticker. A box does not delete
 * itself: the close button and makeOrphan post a message that asks the current layer to drop it.
 * The loss of the host is noticed either through hostDestroyed or in frameTick, and both lead to
 * makeOrphan.
 */
#include "ui/modulation/MpeControlBox.h"
#include "ui/modulation/ModulationPopup.h"
#include "ui/style/Palette.h"

namespace
{
const char* const srcNames[MpeControlBox::numRows] = { "TIMBRE", "PRESSURE", "PITCHBEND", "VELOCITY", "MOD WHEEL", "KEY FOLLOW" };
const juce::uint32 srcColours[MpeControlBox::numRows] = { 0xffe74c3c, 0xff2ecc71, 0xff4cc9f0, 0xff4ade80, 0xffe8a840, 0xffc084fc };
const char* const rowMembers[MpeControlBox::numRows] = { "timbre", "pressure", "pitchbend", "velocity", "modWheel", "keyFollow" };

juce::Point<int> clamped (juce::Point<int> p, const juce::Component& parent)
{
    // The inner jmax matters when the parent is smaller than the box: the upper limit becomes 0
    // instead of negative, and the box stays at 0 on that axis.
    return { juce::jlimit (0, juce::jmax (0, parent.getWidth() - MpeControlBox::boxWidth), p.x),
             juce::jlimit (0, juce::jmax (0, parent.getHeight() - MpeControlBox::boxHeight), p.y) };
}
} // namespace

MpeBoxLayer::MpeBoxLayer()
{
    setName ("mpeBoxLayer");
    // Clicks on the empty parts of the layer pass through to what lies below, while the boxes on
    // it still get theirs.
    setInterceptsMouseClicks (false, true);
    current = this;
}

MpeBoxLayer::~MpeBoxLayer()
{
    // The test leaves alone a layer created later. The boxes are then destroyed here, while their
    // parent is still a whole component.
    if (current == this)
        current = nullptr;
    boxes.clear();
}

MpeControlBox& MpeBoxLayer::pin (const ModulationTarget& t, juce::Component& host)
{
    auto box = std::make_unique<MpeControlBox> (t, &host);
    // The host's bottom left corner is translated into layer coordinates, so the box opens just
    // under its host and is pulled back inside if it would stick out.
    const auto corner = getLocalPoint (&host, host.getLocalBounds().getBottomLeft());
    box->setTopLeftPosition (clamped (corner, *this));
    // Done by hand because addChildComponent leaves visibility as it is.
    box->setVisible (true);
    addChildComponent (*box);
    boxes.push_back (std::move (box));
    return *boxes.back();
}

void MpeBoxLayer::fermer (MpeControlBox& b)
{
    for (auto it = boxes.begin(); it != boxes.end(); ++it)
        if (it->get() == &b)
        {
            removeChildComponent (&b);
            // The pointer is moved out first, so the box is destroyed on return, once the list no
            // longer holds it. The erase invalidates the iterator, hence the immediate return.
            auto owned = std::move (*it);
            boxes.erase (it);
            return;
        }
}

void MpeBoxLayer::hostDestroyed (juce::Component& h)
{
    // The list does not change during this loop, because makeOrphan only posts the closing.
    for (auto& b : boxes)
        if (b->hadHost && b->host.get() == &h)
            b->makeOrphan();
}

//==============================================================================
MpeControlBox::MpeControlBox (const ModulationTarget& t, juce::Component* h)
    : target (t), host (h), hadHost (h != nullptr)
{
    setName ("mpeBox");
    for (int r = 0; r < numRows; ++r)
    {
        const juce::Colour colour (srcColours[r]);
        auto& s = amountSliders[(size_t) r];
        s.setName (juce::String (rowMembers[r]) + "Slider");
        ModulationLook::setUpSlider (s, target, colour, DS::BG0, 1.15f);
        s.onValueChange = [this, r]
        {
            if (target.amounts == nullptr || hostGone())
                return;
            amountField (r)->store ((float) amountSliders[(size_t) r].getValue());
            if (target.onChanged)
                target.onChanged();
        };
        addAndMakeVisible (s);
        ModulationLook::setUpLabelAndZero (*this, sourceLabels[(size_t) r], zeroButtons[(size_t) r], rowMembers[r], srcNames[r],
                                               10.5f, colour.withAlpha ((juce::uint8) 0xd9), DS::TEXT_MID);
        zeroButtons[(size_t) r].onClick = [this, r] { amountSliders[(size_t) r].setValue (0.0, juce::sendNotificationSync); };
    }
    // The curve is given the record itself; its onChange stores nothing and only passes the news
    // on.
    keyCurve.amounts = target.amounts;
    keyCurve.onChange = [this]
    {
        if (! hostGone() && target.onChanged)
            target.onChanged();
    };
    addAndMakeVisible (keyCurve);
    closeButton.setName ("closeButton");
    closeButton.setButtonText (juce::String (juce::CharPointer_UTF8 ("\xc3\x97")));
    closeButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    closeButton.onClick = [this]
    {
        // Removed after the click has been handled: the button lives in the box.
        juce::Component::SafePointer<MpeControlBox> weak (this);
        juce::MessageManager::callAsync ([weak]
        {
            if (auto* b = weak.getComponent(); b != nullptr && MpeBoxLayer::current != nullptr)
                MpeBoxLayer::current->fermer (*b);
        });
    };
    addAndMakeVisible (closeButton);
    applyStyle();
    syncFromAmounts();
    setSize (boxWidth, boxHeight);
    PollTicker::join (*this, 66);
}

MpeControlBox::~MpeControlBox()
{
    PollTicker::leave (*this);
}

// Colours are copied into the widgets, so they have to be set again after a style change; this is
// why both the constructor and lookAndFeelChanged call it. The curve takes the colour of the KEY
// FOLLOW row.
void MpeControlBox::applyStyle()
{
    const auto field = DS::onStyle (juce::Colour (0xff080704));
    for (int r = 0; r < numRows; ++r)
    {
        const juce::Colour colour (srcColours[r]);
        auto& s = amountSliders[(size_t) r];
        s.setColour (juce::Slider::backgroundColourId, DS::BG0);
        s.setColour (juce::Slider::textBoxBackgroundColourId, field);
        s.setColour (juce::Slider::textBoxTextColourId, ModulationLook::brightened (colour, 1.15f));
        sourceLabels[(size_t) r].setColour (juce::Label::textColourId,
                                            colour.withAlpha ((juce::uint8) 0xd9));
        zeroButtons[(size_t) r].setColour (juce::TextButton::buttonColourId, DS::onStyle (juce::Colour (0xff1a0f06)));
        zeroButtons[(size_t) r].setColour (juce::TextButton::textColourOffId, DS::TEXT_MID);
    }
    closeButton.setColour (juce::TextButton::textColourOffId, DS::TEXT_MID);
    keyCurve.curveColour = juce::Colour (0xffc084fc);
}

void MpeControlBox::lookAndFeelChanged()
{
    applyStyle();
    repaint();
}

void MpeControlBox::CloseButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    getLookAndFeel().drawButtonBackground (g, *this, findColour (buttonColourId), highlighted, down);
    g.setColour (findColour (textColourOffId).brighter (highlighted || down ? 0.4f : 0.0f));
    g.setFont (juce::Font (15.0f));
    g.drawText (getButtonText(), getLocalBounds(), juce::Justification::centred, false);
}

std::atomic<float>* MpeControlBox::amountField (int r) const
{
    auto& m = *target.amounts;
    std::atomic<float>* const fields[numRows] = { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.modWheel, &m.keyFollow };
    return fields[r];
}

bool MpeControlBox::syncFromAmounts()
{
    if (target.amounts == nullptr || hostGone())
        return false;
    bool moved = false;
    for (int r = 0; r < numRows; ++r)
    {
        auto& slider = amountSliders[(size_t) r];
        if (ModulationLook::isHeld (slider))
            continue;
        const double before = slider.getValue();
        slider.setValue (amountField (r)->load(), juce::dontSendNotification);
        // Compared after the set, because the slider rounds to 0.001: a record at 0.1234 shows as
        // 0.123 and does not count as moved on the next tick.
        moved = moved || slider.getValue() != before;
    }
    return moved;
}

void MpeControlBox::makeOrphan()
{
    // Both hostDestroyed and frameTick can lead here; the flag keeps a second closing from being
    // posted.
    if (orphan)
        return;
    orphan = true;
    // Polling stops and the curve loses its record at once, since the box itself lives on until
    // the posted message is handled.
    PollTicker::leave (*this);
    keyCurve.amounts = nullptr;
    keyCurve.repaint();
    // The user may close the box before the message runs; the weak pointer is then null and
    // nothing is done.
    juce::Component::SafePointer<MpeControlBox> weak (this);
    juce::MessageManager::callAsync ([weak]
    {
        if (auto* b = weak.getComponent(); b != nullptr && MpeBoxLayer::current != nullptr)
            MpeBoxLayer::current->fermer (*b);
    });
}

bool MpeControlBox::frameTick()
{
    // Catches a host that went away without hostDestroyed having orphaned the box. The false means
    // that no slider moved.
    if (hadHost && host == nullptr)
    {
        makeOrphan();
        return false;
    }
    return syncFromAmounts();
}

void MpeControlBox::mouseDown (const juce::MouseEvent& e)
{
    if (e.y <= 25 && ! e.mods.isRightButtonDown())
        dragger.startDraggingComponent (this, e);
}

void MpeControlBox::mouseDrag (const juce::MouseEvent& e)
{
    // Tests where the press began, not where the mouse is now, so a drag that leaves the title
    // strip goes on, while one begun lower down does not move the box.
    if (e.mouseDownPosition.y > 25 || e.mods.isRightButtonDown())
        return;
    dragger.dragComponent (this, e, nullptr);
    // The dragger is given no constrainer, so the limits are applied after each move.
    if (auto* parent = getParentComponent())
        setTopLeftPosition (clamped (getPosition(), *parent));
}

void MpeControlBox::resized()
{
    const int w = getWidth(), h = getHeight();
    closeButton.setBounds (w - 24, 3, 20, 20);
    auto work = juce::Rectangle<int> (4, 28, juce::jmax (0, w - 8), juce::jmax (0, h - 30));
    for (int r = 0; r < numRows; ++r)
    {
        // Row r starts at 28 + 34 * r. Trimmed by 3 above and below, row 0 covers 31 to 59, which
        // leaves the line that paint draws at y = 60 in the gap.
        auto row = work.removeFromTop (34).reduced (0, 3);
        sourceLabels[(size_t) r].setBounds (row.removeFromLeft (74));
        zeroButtons[(size_t) r].setBounds (row.removeFromRight (22).reduced (1, 2));
        amountSliders[(size_t) r].setBounds (row.reduced (2, 1));
    }
    // The six rows take 204 pixels, so the curve gets the strip from 232 to 328, or what is left
    // of it in a shorter box.
    keyCurve.setBounds (work.removeFromTop (96).reduced (2));
}

void MpeControlBox::paint (juce::Graphics& g)
{
    // The drop shadow takes the last 2 pixels of the box's own bounds.
    const float w = juce::jmax (0.0f, (float) getWidth() - 2.0f), h = juce::jmax (0.0f, (float) getHeight() - 2.0f);
    const float band = juce::jmin (h, 26.0f), bar = juce::jmin (w, 4.0f);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x8c));
    g.fillRoundedRectangle (2.0f, 2.0f, w, h, 5.0f);
    g.setColour (DS::BG0);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 5.0f);
    g.setColour (DS::BG1);
    g.fillRoundedRectangle (0.0f, 0.0f, w, band, 5.0f);
    g.setColour (DS::ACCENT);
    g.fillRect (0.0f, 5.0f, bar, juce::jmax (0.0f, band - 10.0f));
    g.setFont (juce::Font (11.0f, juce::Font::bold));
    const juce::String name = target.name != nullptr ? juce::String (target.name).toUpperCase() : juce::String();
    g.drawText ("MPE  " + name, juce::Rectangle<float> (bar + 6.0f, 0.0f, w - bar - 12.0f, band),
                juce::Justification::centredLeft, true);
    g.setColour (DS::ACCENT.withAlpha ((juce::uint8) 0x4c));
    g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 5.0f, 0.8f);
    // Each line is w - 8 wide, so this draws them only when that width is positive.
    if (w - 4.0f > 4.0f)
    {
        g.setColour (DS::BG1);
        for (int y : { 60, 94, 128, 162, 196 })
            g.fillRect (4.0f, (float) y, w - 8.0f, 1.0f);
    }
}
