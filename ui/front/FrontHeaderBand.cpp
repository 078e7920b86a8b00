/*
 * Paints the front panel's header and tells which painted part lies under a point; the expert
 * button is its one real child component. Boxes are fetched by key from FrontCanvas on each call,
 * so painting, clicks and tooltips follow one layout with nothing cached here. The offsets inside
 * the capsule (58, 84, 60 and 34) are repeated in partAt, tooltip and drawCapsule and must change
 * together. The button borrows the look passed to addTo, so forgetLook has to run before that look
 * is destroyed.
 */
#include "ui/front/FrontHeaderBand.h"
#include "ui/front/FrontCanvas.h"
#include "ui/style/TactivaneCouleurs.h"
#include "ui/kit/VersionText.h"

using C = TactivaneCouleurs;
using F = FrontCanvas;

namespace
{
juce::Rectangle<float> unionOfNonEmpty (juce::Rectangle<float> a, juce::Rectangle<float> b)
{
    // A box without width or height adds nothing: the result is then the other box alone.
    if (a.getWidth() <= 0.0f || a.getHeight() <= 0.0f) return b;
    if (b.getWidth() <= 0.0f || b.getHeight() <= 0.0f) return a;
    return a.getUnion (b);
}

juce::Rectangle<float> zoneLogo()
{
    return unionOfNonEmpty (F::boite ("pr.icone"), F::boite ("pr.logo")).expanded (6.0f);
}
} // namespace

void FrontHeaderBand::addTo (juce::Component& panel, juce::LookAndFeel& look, std::function<void()> expert)
{
    expertButton.setName ("expertButton");
    expertButton.setTooltip ("Open the full editor: every engine, effect and setting of the sound");
    // The panel keeps its own dark look in every style: the button is drawn by the panel's look.
    expertButton.setLookAndFeel (&look);
    // Colours set on the button itself win over those of its look, so the shared look needs no
    // entry for it.
    expertButton.setColour (juce::TextButton::buttonColourId, C::surface);
    expertButton.setColour (juce::ComboBox::outlineColourId, C::trait.brighter (0.4f));
    expertButton.setColour (juce::TextButton::textColourOffId, C::texteVif);
    expertButton.onClick = std::move (expert);
    panel.addAndMakeVisible (expertButton);
}

void FrontHeaderBand::place()
{
    const auto c = F::boite ("pr.capsule"), r = F::boite ("pr.reglages");
    // The button starts 20 right of the capsule and gives up width to stay 16 clear of the gear.
    // With the capsule ending at 500 and the gear at 600, x is 520 and the width is min(76, 64) =
    // 64.
    const float x = c.getRight() + 20.0f, w = juce::jmin (76.0f, r.getX() - 16.0f - x);
    expertButton.setBounds (juce::Rectangle<float> (x, r.getY(), w, r.getHeight()).toNearestInt());
}

void FrontHeaderBand::suivre (bool logoLeads)
{
    if (expertButton.isVisible() != logoLeads)
        expertButton.setVisible (logoLeads);
}

FrontHeaderBand::Part FrontHeaderBand::partAt (juce::Point<float> p, bool logoLeads)
{
    // The first match wins, so the logo and the gear are settled before the capsule is cut into
    // parts.
    if (logoLeads && F::contains (zoneLogo(), p))
        return Part::logo;
    if (F::contains (F::boite ("pr.reglages").expanded (4.0f), p))
        return Part::settings;
    const auto c = F::boite ("pr.capsule");
    if (! F::contains (c, p))
        return Part::none;
    // Across a capsule 300 wide, previous takes 58 to 84, the name 84 to 240, next 240 to 266 and
    // the heart 266 to 300. The 144 taken off the name's width is 84 on the left plus 60 on the
    // right.
    if (F::contains ({ c.getX() + 58.0f, c.getY(), 26.0f, c.getHeight() }, p))
        return Part::previous;
    if (F::contains ({ c.getRight() - 60.0f, c.getY(), 26.0f, c.getHeight() }, p))
        return Part::next;
    if (F::contains ({ c.getRight() - 34.0f, c.getY(), 34.0f, c.getHeight() }, p))
        return Part::heart;
    if (F::contains ({ c.getX() + 84.0f, c.getY(), c.getWidth() - 144.0f, c.getHeight() }, p))
        return Part::name;
    return Part::none;
}

bool FrontHeaderBand::showsHand (juce::Point<float> p, bool logoLeads)
{
    return F::contains (F::boite ("pr.capsule"), p) || F::contains (F::boite ("pr.reglages").expanded (4.0f), p)
           || (logoLeads && F::contains (zoneLogo(), p));
}

juce::String FrontHeaderBand::tooltip (juce::Point<float> p, bool logoLeads)
{
    if (logoLeads && F::boite ("pr.icone").getUnion (F::boite ("pr.logo")).expanded (6.0f).contains (p))
        return "Open the full editor";
    // Grown by 4 as in partAt, so the tooltip covers the same margin that takes the click.
    if (F::boite ("pr.reglages").expanded (4.0f).contains (p))
        return "Settings: audio and MIDI devices, the catalogue address, the naming assistant, the controller, the window size";
    const auto c = F::boite ("pr.capsule");
    if (c.contains (p))
    {
        if (p.x < c.getX() + 84.0f)
            return "Previous sound";
        // Tested before next: a point past right - 34 is also past right - 60, so in the other
        // order the favourite text would not be reached.
        if (p.x >= c.getRight() - 34.0f)
            return "Mark this sound as a favourite";
        if (p.x >= c.getRight() - 60.0f)
            return "Next sound";
        return "Browse the sounds (alt-click: the preset list)";
    }
    return {};
}

//==============================================================================
void FrontHeaderBand::dessiner (juce::Graphics& g, bool logoLeads, const juce::String& nom, bool aime) const
{
    const auto logo = F::boite ("pr.logo");
    g.setColour (C::blanc);
    g.setFont (F::police (12.0f, true, 0.12f));
    // Left-justified text is given its left edge plus 300, right-justified text its right edge
    // minus 300; the capsule and the gauges use the same pairing.
    F::texteSurBase (g, "TACTIVANE", logo.getX() + 300.0f, logo.getBottom() - 5.5f, juce::Justification::centredLeft);
    // The word is measured with the font still set from drawing it, so no other font may be set in
    // between. A word 80 wide starting at 20 ends at 100, which puts the chevron's tip at 110.5.
    if (logoLeads)
    {
        // The logo leads to the full editor: a chevron after it says so.
        const float fin = logo.getX() + g.getCurrentFont().getStringWidthFloat ("TACTIVANE");
        juce::Path c;
        c.startNewSubPath (fin + 7.0f, logo.getCentreY() - 3.5f);
        c.lineTo (fin + 10.5f, logo.getCentreY());
        c.lineTo (fin + 7.0f, logo.getCentreY() + 3.5f);
        g.setColour (C::toucher);
        g.strokePath (c, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    drawGear (g);
    const auto version = F::boite ("pr.version");
    g.setColour (C::texteDoux);
    g.setFont (F::chiffres (10.5f, false));
    F::texteSurBase (g, "V" + versionText(), version.getRight() - 300.0f, version.getBottom() - 5.5f,
                     juce::Justification::centredRight);
    drawCapsule (g, nom, aime);
}

void FrontHeaderBand::drawGear (juce::Graphics& g)
{
    const auto r = F::boite ("pr.reglages");
    if (r.isEmpty())
        return;
    const auto c = r.getCentre();
    // The gear's measures are shares of the box's width, so it scales with the layout.
    const float w = r.getWidth();
    juce::Path p;
    for (int k = 0; k < 8; ++k)
    {
        juce::Path tooth;
        // One upright tooth, turned about the centre in steps of 45 degrees. It runs from 0.46 w
        // down to 0.34 w, the disc's radius; the extra 1 sinks it into the disc and closes the gap
        // the curve would leave at the tooth's corners.
        tooth.addRectangle (c.x - 0.07f * w, c.y - 0.46f * w, 0.14f * w, 0.12f * w + 1.0f);
        p.addPath (tooth, juce::AffineTransform::rotation ((float) k * juce::MathConstants<float>::pi / 4.0f, c.x, c.y));
    }
    p.addEllipse (c.x - 0.34f * w, c.y - 0.34f * w, 0.68f * w, 0.68f * w);
    g.setColour (C::texteDoux);
    g.fillPath (p);
    // The hole is a disc painted in C::fond, not cut from the path, so it passes for a hole only
    // on a background of that colour.
    g.setColour (C::fond);
    g.fillEllipse (c.x - 0.15f * w, c.y - 0.15f * w, 0.3f * w, 0.3f * w);
}

void FrontHeaderBand::drawCapsule (juce::Graphics& g, const juce::String& nom, bool aime)
{
    const auto r = F::boite ("pr.capsule");
    if (r.isEmpty())
        return;
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight(), cy = y + h / 2.0f;
    g.setColour (C::surface);
    g.fillRoundedRectangle (r, h / 2.0f);
    g.setColour (C::trait.brighter (0.4f));
    // Half a unit in, with the radius reduced to match, the 1-unit line stays inside the filled
    // edge.
    g.drawRoundedRectangle (r.reduced (0.5f), h / 2.0f - 0.5f, 1.0f);

    g.setColour (C::blanc);
    g.setFont (F::police (9.5f, true));
    F::texteSurBase (g, "PRESET", x + 16.0f + 300.0f, cy + 3.5f, juce::Justification::centredLeft);
    // `d` is the direction: 1 puts the tip to the right of cx, -1 to the left.
    const auto chevron = [&g] (float cx, float cyy, float d)
    {
        juce::Path p;
        p.startNewSubPath (cx - 2.0f * d, cyy - 4.0f);
        p.lineTo (cx + 2.0f * d, cyy);
        p.lineTo (cx - 2.0f * d, cyy + 4.0f);
        g.strokePath (p, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };
    // 71 is the middle of the previous zone (58 to 84), w - 47 the middle of the next zone; the
    // heart's w - 17 centres it in its own 34.
    chevron (x + 71.0f, cy, -1.0f);
    chevron (x + w - 47.0f, cy, 1.0f);

    g.setFont (F::police (11.5f, true));
    F::texteSurBase (g, nom.toUpperCase(), x + 84.0f + (w - 144.0f) / 2.0f, cy + 4.0f, juce::Justification::centred);
    g.setColour (C::texteEteint.withAlpha (0.6f));
    g.fillRect (x + 84.0f, y + h - 5.0f, w - 144.0f, 1.0f);

    const float hx = x + w - 17.0f;
    juce::Path heart;
    // Two mirrored curves: from the bottom tip up to the notch at cy - 2.75, then back down.
    heart.startNewSubPath (hx, cy + 5.5f);
    heart.cubicTo (hx - 7.8f, cy - 0.55f, hx - 4.2f, cy - 7.15f, hx, cy - 2.75f);
    heart.cubicTo (hx + 4.2f, cy - 7.15f, hx + 7.8f, cy - 0.55f, hx, cy + 5.5f);
    heart.closeSubPath();
    if (aime)
    {
        g.setColour (C::texteVif);
        g.fillPath (heart);
    }
    else
    {
        g.setColour (C::texteDoux);
        g.strokePath (heart, juce::PathStrokeType (1.3f));
    }
}
