/*
 * Paints the frame around the pages from the shared palette and offers two small helpers, a host
 * laid out by callback and a search for the nearest label. Sizes such as `topRowHeight`,
 * `bandHeight` and `dividerX` are public fields read at paint time, so a change shows only after a
 * repaint. In the top bar, `logoBounds` is the one source for where the logo is drawn, where
 * clicks land and where the menu opens.
 */
#include "ui/kit/FrameComponents.h"
#include "ui/style/Palette.h"
#include "ui/style/Styles.h"

MorlixTopBar::MorlixTopBar()
{
    setInterceptsMouseClicks (true, false);
    setOpaque (true);   // its two rows cover the whole bar
}

juce::Rectangle<int> MorlixTopBar::logoBounds() const
{
    // A bar lower than the top row centres the logo in what height there is; with the full 40
    // pixels it sits at y = 7.
    const int t = juce::jmax (juce::jmin (getHeight(), topRowHeight), 0);
    return { 10, (t - 26) / 2, 26, 26 };
}

bool MorlixTopBar::hitTest (int x, int y)
{
    // Points outside the logo count as not part of the bar, so their clicks go to whatever lies
    // behind it.
    return logoBounds().contains (x, y);
}

void MorlixTopBar::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        openNamedMenu ("style");
}

// Shared by the right-click and by callers that open menus by name; an unknown name opens nothing
// and returns false.
bool MorlixTopBar::openNamedMenu (const juce::String& name)
{
    if (name != "style")
        return false;
    MenuSeam::montrer (Styles::menu(), juce::PopupMenu::Options().withTargetComponent (this)
                                           .withTargetScreenArea (localAreaToGlobal (logoBounds())), nullptr);
    return true;
}

void MorlixTopBar::paint (juce::Graphics& g)
{
    using namespace SynthUI;
    const int W = getWidth(), H = getHeight();
    const int t = juce::jmin (H, topRowHeight);
    // The tab row gets only what the top row leaves: a height of 68 gives 40 and 28, a height of
    // 50 gives 40 and 10, and at 40 or less the row is not painted.
    const int r = juce::jmin (H - t, tabRowHeight);
    const int tp = juce::jmax (t, 0);

    g.setColour (INSET);
    g.fillRect (0, 0, W, t);
    if (r > 0)
    {
        g.setColour (PAGE);
        g.fillRect (0, t, W, r);
    }
    g.setColour (BORDER);
    g.fillRect (0, t - 1, W, 1);
    if (r > 0)
        g.fillRect (0, t + r - 1, W, 1);

    g.setColour (ACCENT);
    const auto logo = logoBounds().toFloat();
    g.fillRoundedRectangle (logo, 6.0f);
    g.setColour (INSET);
    g.setFont (juce::Font (15.0f, juce::Font::bold));
    // There may be no JUCE application object, as when running inside a plugin host, hence the
    // fallback name. Only its first letter is drawn.
    const auto name = juce::JUCEApplicationBase::getInstance() != nullptr
                          ? juce::JUCEApplicationBase::getInstance()->getApplicationName() : juce::String ("Tactivane");
    g.drawText (name.substring (0, 1), logo, juce::Justification::centred, false);

    // The two text lines are 17 and 13 high, 30 together, and are centred as one block: in a 40
    // pixel row they start at 5 and 22.
    const int y0 = (tp - 30) / 2;
    g.setColour (TEXT_HI);
    g.setFont (juce::Font (13.5f, juce::Font::bold));
    g.drawText ("ONDAVELL", 46, y0, 114, 17, juce::Justification::bottomLeft, false);
    g.setColour (ACCENT);
    g.setFont (juce::Font (9.5f, juce::Font::bold).withExtraKerningFactor (0.12f));
    g.drawText ("KESTRUMA", 46, y0 + 17, 114, 13, juce::Justification::topLeft, false);
}

void IconTabButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    using namespace SynthUI;
    const float W = (float) getWidth(), H = (float) getHeight();
    const bool on = getToggleState();
    if (on)
    {
        juce::Path p;
        p.addRoundedRectangle (0.0f, 0.0f, W, H, 5.0f, 5.0f, true, true, false, false);
        g.setColour (CARD);
        g.fillPath (p);
        g.setColour (ACCENT);
        g.fillRect (6.0f, H - 2.0f, W - 12.0f, 2.0f);
    }
    else if (highlighted || down)
    {
        g.setColour (TRACK.withAlpha ((juce::uint8) 0x99));
        g.fillRoundedRectangle (0.0f, 2.0f, juce::jmax (W, 0.0f), juce::jmax (H - 4.0f, 0.0f), 5.0f);
    }
    g.setFont (juce::Font (11.5f, juce::Font::bold).withExtraKerningFactor (0.06f));
    g.setColour ((on || highlighted) ? TEXT_HI : TEXT_MID);
    // Set last so that a disabled tab stays dim even when it is on or under the mouse.
    if (! isEnabled())
        g.setColour (TEXT_LO);
    g.drawText (getButtonText(), getLocalBounds(), juce::Justification::centred, false);
}

SynthTabBackdrop::SynthTabBackdrop()
{
    setInterceptsMouseClicks (false, false);
    setOpaque (true);   // paint() covers the whole area
}

void SynthTabBackdrop::paint (juce::Graphics& g)
{
    using namespace SynthUI;
    const int W = getWidth(), H = getHeight();
    const int h = juce::jmin (H, bandHeight);
    g.fillAll (PAGE);
    g.setColour (INSET);
    g.fillRect (0, 0, W, h);
    if (h > 0)
    {
        g.setColour (BORDER);
        g.fillRect (0, h - 1, W, 1);
    }
    // A negative `dividerX` means no divider. In a 48 pixel band the line starts at y = 23 - 15 =
    // 8.
    if (dividerX >= 0)
    {
        g.setColour (BORDER);
        g.fillRect (dividerX, (h - 1) / 2 - 15, 1, 30);
    }
}

void CallbackViewHost::resized()
{
    if (onLayout)
        onLayout (getLocalBounds());
}

juce::String findNearbyLabelText (juce::Component& comp)
{
    auto* parent = comp.getParentComponent();
    if (parent == nullptr || parent->getNumChildComponents() == 0)
        return {};
    const int cx = comp.getX() + comp.getWidth() / 2, cy = comp.getY() + comp.getHeight() / 2;
    juce::Label* best = nullptr;
    juce::int64 bestD = 0;
    for (auto* child : parent->getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (child))
        {
            if (l->getText().trim().isEmpty())
                continue;
            // Distances run between centres and stay squared, since only their order matters:
            // offsets of (0, 20) and (30, 0) give 400 and 900, so the first label wins. The 64-bit
            // type keeps the squares from overflowing.
            const juce::int64 dx = l->getX() + l->getWidth() / 2 - cx, dy = l->getY() + l->getHeight() / 2 - cy;
            const auto d = dx * dx + dy * dy;
            if (best == nullptr || d < bestD)
            {
                best = l;
                bestD = d;
            }
        }
    return best != nullptr ? best->getText() : juce::String();
}
