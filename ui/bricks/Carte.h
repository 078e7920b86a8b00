#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <initializer_list>

/** The common frame painters of the physical pages. Thread: message. */
namespace PhysiqueBriques
{
/** A card filling `bounds`: rounded body, a 30 px header band with grip, title, optional
    subtitle and, when `marked`, an accent dot at the right. The subtitle shows only when it fits
    whole before `subtitleEnd` (an x in the context; by default the header's right end, less the dot). */
void carte (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title, const juce::String& subtitle,
            bool marked, int subtitleEnd = -1);
/** Fills the context with the page colour `fond`, leaving out the whole device pixels inside the
    cards `cards` (8 px in from each edge): the opaque body each card paints next covers them. */
template <typename Rects>
void paintBehindCards (juce::Graphics& g, juce::Colour fond, const Rects& cards)
{
    const juce::Graphics::ScopedSaveState saved (g);
    for (const juce::Rectangle<int> c : cards)
        g.excludeClipRegion (c.reduced (8));
    g.fillAll (fond);
}
inline void paintBehindCards (juce::Graphics& g, juce::Colour fond, std::initializer_list<juce::Rectangle<int>> cards)
{
    paintBehindCards<std::initializer_list<juce::Rectangle<int>>> (g, fond, cards);
}
/** A group caption with a thin rule 15 px under the top of `area`; `alpha` (0..1) scales both. */
void groupe (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, float alpha);
/** The palette colour `c` with its alpha byte set from `a`: 0 at or below 0, 255 at or above 1,
    else the nearest integer to a x 255. */
juce::Colour alphaDe (juce::Colour c, float a);
/** The component property "dimmed" (true, or absent): the component is drawn faint on purpose by
    its page's own rule (its model or object switched off, a setting that has no effect yet) and
    stays usable. On a component below full opacity it covers the component and its children;
    on one at full opacity, the text its own paint draws faint. */
extern const juce::Identifier dimmedMark;
/** Sets or clears the "dimmed" mark of `c`, only when it changes. */
void markDimmed (juce::Component& c, bool dimmed);
/** Sets `c`'s opacity when its transparency byte changes, and marks it "dimmed" while below 1.
    A component drawn below full opacity keeps its picture between paints (KeptLayer): a page
    dimmed while its engine is off repaints as one blend per control. */
void opacite (juce::Component& c, float alpha);
} // namespace PhysiqueBriques
