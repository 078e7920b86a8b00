#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>
#include <functional>

/** The small pieces the routing page, its rows and the MPE routing browser share: the shared
    filter, fonts, slider stylers and two painters. Painters read the palette when they run, so
    they follow a style switch at the next repaint. Thread: message. */
namespace RoutingUi
{
/** The filter of the routing page: free text and the chosen source and layer keywords. One
    instance lives for the whole process (session()), so the filter outlives the page. */
struct Filtre
{
    juce::String texte;
    juce::StringArray sources;
    juce::StringArray couches;

    /** The shared instance, created empty on first use. */
    static Filtre& session();

    /** True when a row with that source keyword, those layer tags and that descriptive text
        passes: the source among `sources` (when any), one tag among `couches` (when any), and
        every word of `texte` beginning one token of the text (tokens split at spaces and at the
        middle dot, compared lower-cased). */
    bool accepte (const juce::String& source, const juce::StringArray& tags, const juce::String& text) const;

    /** True when the text holds a visible character or a keyword is chosen. */
    bool isActive() const;
};

/** The layer keyword of LFO and arpeggiator rows ("LFO·ARP"). */
const juce::String& lfoArpLayer();
/** The separator of a catalogue label, " · ". */
const juce::String& separator();

/** A row's small "×" button: transparent, mid text, with its tooltip. */
void styleRemoveButton (juce::TextButton&, const juce::String& tooltip);

/** A row's hover flag: whether the mouse is over the row or dragging in it (children included);
    repaints the row when it changed. */
void followHover (juce::Component& row, bool& hover);

/** The default sans-serif at that height, bold or plain. */
juce::Font police (float height, bool bold);
/** The platform's monospaced typeface at that height. */
juce::Font mono (float height);

/** A vertical slew bar (no text box) bound to one slew field of a record (slewRow, the mid-point
    at 500 ms): every move stores it, then `onEdit` (may be empty). */
void bindTime (juce::Slider&, std::atomic<float>& field, std::function<void()> onEdit);
/** A two-thumb 0..1 range editor in steps of 0.01, set to min and max without notification. */
void styleMinMax (juce::Slider&, double min, double max);
/** "0.25 – 1.00": the two values of a two-value slider. */
juce::String minMaxTexte (const juce::Slider&);

/** A source badge: rounded box, coloured dot, bold label. */
void pastilleSource (juce::Graphics&, juce::Rectangle<float> r, const juce::String& label, juce::Colour c);
/** A section header: band, accent bar, title on the left, detail on the right (28 px of text). */
void enTeteSection (juce::Graphics&, juce::Rectangle<int> r, const juce::String& title, const juce::String& detail);
} // namespace RoutingUi
