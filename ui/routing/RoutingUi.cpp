/*
 * Holds what the routing page's parts share: the filter with its matching rule, the two fonts, and
 * the styling and painting of small controls. The filter is a single object reached through
 * session(); chips and text field write to it, and accepte then judges one row at a time from its
 * source, layers and text. The other functions keep no state, apart from two constant strings
 * built on first use.
 */
#include "ui/routing/RoutingUi.h"
#include "ui/modulation/ModulationTarget.h"
#include "ui/kit/SliderBinding.h"
#include "ui/style/Palette.h"

namespace RoutingUi
{
namespace
{
// Runs of spaces leave no empty words: "lfo  1" gives "lfo" and "1". An empty word would match the
// start of any token.
juce::StringArray splitWords (juce::String s)
{
    juce::StringArray out;
    out.addTokens (s, " ", {});
    out.removeEmptyStrings (true);
    return out;
}
} // namespace

const juce::String& lfoArpLayer()
{
    // The literal is split because a hex escape takes as many hex digits as follow: the A of ARP
    // would otherwise be read as part of \xb7.
    static const juce::String s { juce::CharPointer_UTF8 ("LFO\xc2\xb7" "ARP") };
    return s;
}

const juce::String& separator()
{
    static const juce::String s { juce::CharPointer_UTF8 (" \xc2\xb7 ") };
    return s;
}

void styleRemoveButton (juce::TextButton& b, const juce::String& tooltip)
{
    b.setName ("deleteButton");
    b.setTooltip (tooltip);
    b.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    b.setColour (juce::TextButton::textColourOffId, DS::TEXT_MID);
}

void followHover (juce::Component& row, bool& hover)
{
    // true includes the child components, so the row stays lit while the mouse is on one of its
    // controls.
    const bool now = row.isMouseOverOrDragging (true);
    if (now != hover)
    {
        hover = now;
        row.repaint();
    }
}

Filtre& Filtre::session()
{
    // Built on first use and shared by the whole process, so pages open at the same time work on
    // the same filter.
    static Filtre instance;
    return instance;
}

// The three criteria must all hold, and an empty one lets the row through. One chosen source or
// layer is enough within its list, while each typed word must begin some token, in any order. "rev
// sy2" accepts a text such as "SY2 · Reverb Mix"; "verb" does not, since no token starts with it.
bool Filtre::accepte (const juce::String& source, const juce::StringArray& tags, const juce::String& text) const
{
    if (! sources.isEmpty() && ! sources.contains (source))
        return false;
    if (! couches.isEmpty())
    {
        bool found = false;
        for (const auto& t : tags)
            found = found || couches.contains (t);
        if (! found)
            return false;
    }
    const auto words = splitWords (texte.toLowerCase());
    if (words.isEmpty())
        return true;
    // The middle dot becomes a space, so the parts of "LFO·ARP" can be found separately as "lfo"
    // and "arp".
    const auto tokens = splitWords (text.toLowerCase().replace (juce::CharPointer_UTF8 ("\xc2\xb7"), " "));
    for (const auto& w : words)
    {
        bool begins = false;
        for (const auto& t : tokens)
            begins = begins || t.startsWith (w);
        if (! begins)
            return false;
    }
    return true;
}

bool Filtre::isActive() const
{
    // Trimmed, so a field holding nothing but spaces counts as no filter, in line with accepte,
    // which finds no words in it.
    return texte.trim().isNotEmpty() || ! sources.isEmpty() || ! couches.isEmpty();
}

juce::Font police (float height, bool bold)
{
    return juce::Font (juce::Font::getDefaultSansSerifFontName(), height, bold ? juce::Font::bold : juce::Font::plain);
}

juce::Font mono (float height)
{
    return juce::Font (juce::Font::getDefaultMonospacedFontName(), height, juce::Font::plain);
}

void bindTime (juce::Slider& s, std::atomic<float>& field, std::function<void()> onEdit)
{
    s.setSliderStyle (juce::Slider::LinearBarVertical);
    s.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    KnobOptions options;
    options.midPoint = 500.0;
    bindSlider (s, ParamRef::of (slewRow, field, nullptr), std::move (onEdit), std::move (options));
    s.setColour (juce::Slider::backgroundColourId, DS::BG2);
    // Alpha 0x59 is 89 of 255, about 35 %, which keeps the bar faint behind the value.
    s.setColour (juce::Slider::trackColourId, DS::ACCENT_DIM.withAlpha ((juce::uint8) 0x59));
    s.setColour (juce::Slider::textBoxTextColourId, DS::TEXT_HI);
    s.setColour (juce::Slider::textBoxOutlineColourId, DS::BORDER);
}

void styleMinMax (juce::Slider& s, double min, double max)
{
    // The order matters: the slider needs a two-value style before it takes a minimum and a
    // maximum, and the range must be set before the values it constrains. In steps of 0.01, 0.256
    // becomes 0.26. No notification is sent, so filling the control does not pass for an edit.
    s.setSliderStyle (juce::Slider::TwoValueHorizontal);
    s.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    s.setRange (0.0, 1.0, 0.01);
    s.setMinAndMaxValues (min, max, juce::dontSendNotification);
    s.setColour (juce::Slider::trackColourId, DS::ACCENT);
    s.setColour (juce::Slider::thumbColourId, DS::TEXT_HI);
    s.setColour (juce::Slider::backgroundColourId, DS::BORDER);
    s.setTooltip ("Plage de la macro : minimum et maximum");
}

juce::String minMaxTexte (const juce::Slider& s)
{
    // Two decimals match the slider's 0.01 step, as in "0.25 – 0.80".
    return juce::String (s.getMinValue(), 2) + juce::String (juce::CharPointer_UTF8 (" \xe2\x80\x93 "))
           + juce::String (s.getMaxValue(), 2);
}

void pastilleSource (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& label, juce::Colour c)
{
    const float cy = r.getCentreY();
    g.setColour (DS::BG2);
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (DS::BORDER2);
    // The half pixel inset puts the one pixel outline on whole pixels, inside the filled shape.
    g.drawRoundedRectangle (r.getX() + 0.5f, r.getY() + 0.5f, juce::jmax (r.getWidth() - 1.0f, 0.0f),
                            juce::jmax (r.getHeight() - 1.0f, 0.0f), 4.0f, 1.0f);
    g.setColour (c);
    g.fillEllipse (r.getX() + 7.0f, cy - 3.0f, 6.0f, 6.0f);
    g.setColour (DS::TEXT_HI);
    g.setFont (police (11.0f, true));
    // The dot ends at 7 + 6 = 13, so text from 17 leaves a gap of 4.
    g.drawText (label, juce::Rectangle<float> (r.getX() + 17.0f, r.getY(), juce::jmax (r.getWidth() - 17.0f, 0.0f), r.getHeight()).toNearestInt(),
                juce::Justification::centredLeft, false);
}

void enTeteSection (juce::Graphics& g, juce::Rectangle<int> r, const juce::String& title, const juce::String& detail)
{
    g.setColour (DS::BG1);
    g.fillRect (r);
    g.setColour (DS::ACCENT);
    g.fillRect (r.getX(), r.getY(), 3, 28);
    g.setColour (DS::TEXT_HI);
    g.setFont (police (12.0f, true));
    g.drawText (title, r.getX() + 14, r.getY(), juce::jmax (r.getWidth() - 14, 0), 28, juce::Justification::centredLeft, true);
    g.setColour (DS::TEXT_MID);
    g.setFont (mono (12.0f));
    // Ends 12 pixels before the right edge; the jmax keeps the width from going negative in a very
    // narrow strip.
    g.drawText (detail, r.getX(), r.getY(), juce::jmax (r.getWidth(), 12) - 12, 28, juce::Justification::centredRight, true);
}
} // namespace RoutingUi
