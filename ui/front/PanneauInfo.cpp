/*
 * Turns the component under the mouse into a title and up to three lines of help, then paints
 * them. Each tick calls explain(), which climbs from that component towards the root, picks up a
 * help key, a caption and a tooltip on the way, and fills the texts from the help table or,
 * failing that, from the caption and tooltip. Painting and shownLines() only read those stored
 * texts, so they stay on screen while nothing new is found. A counter raised with each new
 * explanation lets the tick report whether it changed anything.
 */
#include "ui/front/PanneauInfo.h"
#include "ui/front/Aide.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/bricks/Cellule.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace
{
const juce::String rightClickTip ("Right-click: LFO, Envelope, Play controls, Macro.");

/** The tooltip without its right-click hint, trimmed. */
juce::String withoutRightClick (const juce::String& tooltip)
{
    // The middle dot is two bytes in UTF-8, hence the explicit CharPointer_UTF8; a plain char
    // literal given to juce::String is expected to be ASCII. Static, so it is built once.
    static const juce::String indice (juce::CharPointer_UTF8 (" \xc2\xb7 right-click"));
    // Text without a match passes through whole. "Cutoff · right-click: LFO" becomes "Cutoff", and
    // "right-click: LFO" becomes empty. The cut with the dot comes first: the other way round, the
    // dot would be left at the end of "Cutoff ·". Both searches are case-sensitive.
    return tooltip.upToFirstOccurrenceOf (indice, false, false).upToFirstOccurrenceOf ("right-click:", false, false).trim();
}
} // namespace

// The root is kept by reference and read on later ticks, so it must outlive the panel.
PanneauInfo::PanneauInfo (juce::Component& root) : racine (root)
{
    setName ("infoPanel");
    setSize (340, 230);
    PollTicker::join (*this, 83);
}

PanneauInfo::~PanneauInfo()
{
    // Leaves the ticker while the members still exist, so that no tick reaches a panel already
    // destroyed.
    PollTicker::leave (*this);
}

// Returns true only if this tick put up a new explanation, found by comparing the counter before
// and after; explain() has several early exits and returns nothing itself.
bool PanneauInfo::frameTick()
{
    const int before = changeCount;
    explain (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse());
    return changeCount != before;
}

void PanneauInfo::explain (juce::Component* sous)
{
    // Nothing under the mouse, or the same control as last time: the current texts stay and the
    // control is not read again.
    if (sous == nullptr || sous == dernier.getComponent())
        return;
    // Ignores components of other windows. The root needs its own test because isParentOf() is
    // false for the component itself, though true for descendants at any depth.
    if (sous != &racine && ! racine.isParentOf (sous))
        return;
    // Stored before knowing whether there is anything to explain, so a bare area is searched once
    // and not on every tick. It also means that going from a knob to a bare area and back explains
    // the knob again and raises the counter, even though the texts are the same.
    dernier = sous;

    juce::String cle, legende, bubble;
    // Key, caption and tooltip are each taken from the nearest component that has one, so they may
    // come from different levels: the key from a slider, the caption from the cell around it. The
    // climb stops below the root, whose own properties and tooltip are never used.
    for (auto* c = sous; c != nullptr && c != &racine; c = c->getParentComponent())
    {
        if (cle.isEmpty())
        {
            // The "aide" property comes before the slider's paramId, so setting it on a slider
            // overrides which row is shown. A property that was never set reads as an empty
            // string.
            cle = c->getProperties()["aide"].toString();
            if (cle.isEmpty())
                if (auto* knob = dynamic_cast<ModulatableSlider*> (c))
                    cle = knob->paramId;
        }
        if (legende.isEmpty())
        {
            if (auto* cellule = dynamic_cast<PhysiqueBriques::Cellule*> (c))
                legende = cellule->caption;
            else if (auto* button = dynamic_cast<juce::Button*> (c))
                legende = button->getButtonText();
        }
        if (bubble.isEmpty())
            if (auto* client = dynamic_cast<juce::TooltipClient*> (c))
                bubble = client->getTooltip();
        if (cle.isNotEmpty() && legende.isNotEmpty() && bubble.isNotEmpty())
            break;
    }
    // A caption alone is not enough: a button with text but neither key nor tooltip leaves the
    // previous explanation in place.
    if (cle.isEmpty() && bubble.isEmpty())
        return;

    // The table is asked only when there is a key; a key without a row gives null and takes the
    // same fallback as no key at all.
    if (const auto* ligne = cle.isNotEmpty() ? Aide::chercher (cle) : nullptr)
    {
        titre = ligne->titre;
        ligne1 = ligne->ligne1;
        ligne2 = ligne->ligne2;
        ligne3 = ligne->ligne3;
    }
    else
    {
        // The title never ends up empty on this path, which matters because paint() takes an empty
        // title to mean that nothing has been explained yet.
        titre = legende.isNotEmpty() ? legende : juce::String ("INFO");
        ligne1 = withoutRightClick (bubble);
        if (ligne1.isEmpty())
            ligne1 = rightClickTip;
        // Clears what an earlier table row may have left, or its SOUND and TIP lines would appear
        // under this control's title.
        ligne2 = {};
        ligne3 = {};
    }
    ++changeCount;
    repaint();
}

// Builds the lines from the same fields, labels and order as paint(), so a label changed in one
// has to be changed in the other. A row with an empty third line gives two entries, the second
// starting with "SOUND".
juce::StringArray PanneauInfo::shownLines() const
{
    juce::StringArray lignes;
    if (ligne1.isNotEmpty()) lignes.add (ligne1);
    if (ligne2.isNotEmpty()) lignes.add ("SOUND  " + ligne2);
    if (ligne3.isNotEmpty()) lignes.add ("TIP  " + ligne3);
    return lignes;
}

void PanneauInfo::paint (juce::Graphics& g)
{
    using PhysiqueUI::police;
    g.fillAll (SynthUI::CARD);
    // Margins are 14 left and right and 12 above and below: the default 340 by 230 leaves 312 by
    // 206. The clamp keeps a very small panel from giving negative sizes.
    const int w = std::max (getWidth() - 28, 0), h = std::max (getHeight() - 24, 0);
    // No title means no control has been explained since the panel was created, so a prompt is
    // shown instead.
    if (titre.isEmpty())
    {
        g.setColour (SynthUI::TEXT_LO);
        g.setFont (police (11.0f, false));
        g.drawFittedText ("Move the mouse over a knob or a button: what it does, and what it brings to the sound, shows here.",
                          { 14, 12, w, h }, juce::Justification::topLeft, 4);
        return;
    }
    const int th = std::min (h, 20);
    g.setColour (SynthUI::ACCENT);
    g.setFont (police (13.5f, true));
    g.drawText (titre, juce::Rectangle<int> (14, 12, w, th), juce::Justification::centredLeft, true);

    // Title and gap give way when height is short, so the text area never goes negative. With 206
    // available, the title takes 20, the gap 6 and the text 180; with 23, they take 20, 3 and 0.
    const int gap = std::min (h - th, 6);
    juce::AttributedString texte;
    texte.setLineSpacing (3.0f);
    texte.setJustification (juce::Justification::topLeft);
    texte.setWordWrap (juce::AttributedString::byWord);
    bool premier = true;
    const std::pair<const char*, const juce::String*> paragraphs[] = { { "", &ligne1 }, { "SOUND", &ligne2 }, { "TIP", &ligne3 } };
    for (const auto& [label, ligne] : paragraphs)
    {
        if (ligne->isEmpty())
            continue;
        // The separator goes before a paragraph and not after it, so skipped empty lines leave no
        // stray gap at the top or the end. Its small 6-point font keeps the blank line between
        // paragraphs narrow.
        if (! premier)
            texte.append ("\n\n", police (6.0f, false), SynthUI::TEXT_LO);
        premier = false;
        if (*label != 0)
            texte.append (juce::String (label) + "  ", police (10.5f, true), SynthUI::TEXT_MID);
        texte.append (*ligne, police (11.5f, false), SynthUI::TEXT_HI);
    }
    // The text starts below the title and gap, at y 38 at the default size, and wraps by word
    // within the width left by the margins.
    texte.draw (g, juce::Rectangle<int> (14, 12 + th + gap, w, h - th - gap).toFloat());
}
