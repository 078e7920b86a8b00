/*
 * Ties the panel's four rotary sliders to the macros of MacroManager and paints their captions.
 * Values flow two ways: a drag reaches the macro through bindMacroKnob and is announced by
 * onMacroChange, while suivre pulls values, mappings and texts back from the manager. suivre
 * caches the names and value texts, publier copies that cache to the sliders' properties and
 * dessiner paints from it, so suivre has to run first for either to be current. A macro that
 * drives nothing gets a disabled, faded knob and a dash for its value. `renommage` holds the index
 * being renamed, or -1.
 */
#include "ui/front/FrontMacroKnobs.h"
#include "ui/front/FrontCanvas.h"
#include "ui/style/TactivaneCouleurs.h"
#include "core/modulation/MacroManager.h"
#include "core/modulation/MacroRows.h"
#include "ui/kit/MacroKnobBinding.h"
#include <cmath>

using C = TactivaneCouleurs;

namespace
{
constexpr float angleArc = 2.3561945f;   // 3/4 pi: the knobs' arc runs from 7:30 to 4:30
const juce::String tiret (juce::CharPointer_UTF8 ("\xe2\x80\x94"));
} // namespace

FrontMacroKnobs::FrontMacroKnobs()
{
    for (size_t i = 0; i < potards.size(); ++i)
    {
        auto k = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        k->setName ("macroKnob" + juce::String ((int) i + 1));
        k->setRotaryParameters (-angleArc, angleArc, true);
        k->setLookAndFeel (&lookPotard);
        // A double-click on a knob renames its macro (the panel hears it), so it sets no value.
        KnobOptions options;
        options.noReset = true;
        // onMacroChange is looked up when the lambda runs, because attach sets it after this
        // constructor has finished.
        bindMacroKnob (*k, (int) i, [this] {
            if (onMacroChange)
                onMacroChange();
        }, std::move (options));
        // drawRotarySlider reads this property to choose the dark drawing, and suivre compares
        // against it to notice a change. The property, the enabled state and the alpha go
        // together; suivre updates the three as one.
        k->getProperties().set ("eteint", ! macroBranchee ((int) i));
        k->setEnabled (macroBranchee ((int) i));
        k->setAlpha (macroBranchee ((int) i) ? 1.0f : 0.35f);
        potards[i] = std::move (k);
    }

    editeurNom.setName ("macroName");
    editeurNom.setJustification (juce::Justification::centred);
    editeurNom.setFont (FrontCanvas::police (11.0f, false));
    editeurNom.setColour (juce::TextEditor::backgroundColourId, C::surface);
    editeurNom.setColour (juce::TextEditor::textColourId, C::texteVif);
    editeurNom.setColour (juce::TextEditor::outlineColourId, C::trait);
    editeurNom.setColour (juce::TextEditor::focusedOutlineColourId, C::trait);
    editeurNom.onReturnKey = [this] { finirRenommage(); };
    // Leaving the editor by a click elsewhere commits the text just as Return does; Escape is the
    // way out without a change.
    editeurNom.onFocusLost = [this] { finirRenommage(); };
    editeurNom.onEscapeKey = [this] { cancelRename(); };
}

FrontMacroKnobs::~FrontMacroKnobs()
{
    // The sliders refer to lookPotard without owning it. Clearing the reference here keeps their
    // destruction independent of the order in which the members are declared.
    for (auto& k : potards)
        k->setLookAndFeel (nullptr);
}

void FrontMacroKnobs::attach (juce::Component& panel, std::function<void()> changed)
{
    onMacroChange = std::move (changed);
    for (size_t i = 0; i < potards.size(); ++i)
    {
        auto& k = *potards[i];
        // False: the panel hears the knob's own mouse events, not those of components nested in
        // it.
        k.addMouseListener (&panel, false);
        panel.addAndMakeVisible (k);
    }
    // Added hidden, unlike the knobs; startRename shows it.
    panel.addChildComponent (editeurNom);
}

void FrontMacroKnobs::place()
{
    for (int i = 0; i < (int) potards.size(); ++i)
    {
        const auto k = FrontCanvas::cadrePotard (i);
        // Ties go to the even integer (138.5 -> 138, 279.5 -> 280).
        potards[(size_t) i]->setBounds ((int) std::nearbyint (k.getX()), (int) std::nearbyint (k.getY()),
                                        (int) std::nearbyint (k.getWidth()), (int) std::nearbyint (k.getHeight()));
    }
}

juce::Rectangle<float> FrontMacroKnobs::legende (int i)
{
    const auto k = FrontCanvas::cadrePotard (i);
    // A box 110 by 18, centred on the knob and starting 12 below it. It holds the name's baseline
    // (25 below the knob) but not the value's (42.2 below), so a click on the value finds no knob.
    return { k.getCentreX() - 55.0f, k.getBottom() + 12.0f, 110.0f, 18.0f };
}

int FrontMacroKnobs::knobUnder (juce::Point<float> p) const
{
    // The right and bottom edges are excluded, so a point on an edge shared by two boxes belongs
    // to one of them. The 12 units between a knob and its caption belong to neither.
    const auto contient = [p] (juce::Rectangle<float> r)
    { return r.getX() <= p.x && p.x < r.getRight() && r.getY() <= p.y && p.y < r.getBottom(); };
    for (int i = 0; i < (int) potards.size(); ++i)
        if (contient (FrontCanvas::cadrePotard (i)) || contient (legende (i)))
            return i;
    return -1;
}

//==============================================================================
bool FrontMacroKnobs::macroBranchee (int i)
{
    // The number of knobs and the number of macros are separate constants, so the index is checked
    // before the manager is asked.
    if (! juce::isPositiveAndBelow (i, MacroManager::numMacros))
        return false;
    auto& mm = MacroManager::get();
    return ! mm.sliderMappings (i).empty() || ! mm.buttonMappings (i).empty();
}

juce::String FrontMacroKnobs::nomDuPotard (int i)
{
    // A name made of spaces trims to nothing and gets the row's caption, as does an index past the
    // last macro.
    const auto nom = juce::isPositiveAndBelow (i, MacroManager::numMacros)
                         ? MacroManager::get().getName (i).trim().toUpperCase() : juce::String();
    return nom.isNotEmpty() ? nom : rowCaption (MacroRows::desc (i));
}

juce::String FrontMacroKnobs::texteValeur (int i) const
{
    if (juce::isPositiveAndBelow (i, MacroManager::numMacros))
        for (const auto& m : MacroManager::get().sliderMappings (i))
            if (auto knob = m.knob.lock(); knob != nullptr && knob->getText)
            {
                const auto texte = knob->getText();
                if (texte.isNotEmpty())
                    return texte;
                // The first live knob that has a getText decides. If its text is empty, later
                // mappings are not asked and the value below is shown.
                break;
            }
    const double v = juce::isPositiveAndBelow (i, (int) potards.size()) ? potards[(size_t) i]->getValue() : 0.0;
    return rowValueText (MacroRows::desc (i), v, 0.0);
}

void FrontMacroKnobs::startRename (int i)
{
    if (! juce::isPositiveAndBelow (i, (int) potards.size()))
        return;
    renommage = i;
    auto texte = i < MacroManager::numMacros ? MacroManager::get().getName (i).trim() : juce::String();
    // A default-style name such as "Macro 2" opens as an empty field, so the user types without
    // erasing it first; committing it empty writes the caption back.
    if (texte.startsWithIgnoreCase ("MACRO "))
        texte = {};
    editeurNom.setText (texte, juce::dontSendNotification);
    editeurNom.setBounds (legende (i).toNearestInt());
    // Shown before the focus is asked for, since a hidden component cannot take the keyboard.
    editeurNom.setVisible (true);
    editeurNom.grabKeyboardFocus();
    editeurNom.selectAll();
}

void FrontMacroKnobs::finirRenommage()
{
    if (renommage < 0)
        return;
    const int i = renommage;
    // Cleared before the editor is hidden: hiding it can take its focus away and call this method
    // again through onFocusLost. The second call then stops at the test above instead of
    // committing twice.
    renommage = -1;
    auto nom = editeurNom.getText().trim();
    if (nom.isEmpty())
        nom = rowCaption (MacroRows::desc (i));
    if (i < MacroManager::numMacros)
        MacroManager::get().setName (i, nom);
    editeurNom.setVisible (false);
    if (onMacroChange)
        onMacroChange();
}

void FrontMacroKnobs::cancelRename()
{
    if (renommage < 0)
        return;
    // Cleared before hiding for the same reason as in finirRenommage, with more at stake: a focus
    // loss while the index was still set would commit the text that Escape is meant to drop.
    renommage = -1;
    editeurNom.setVisible (false);
    // Called on a cancel too, so the panel can refresh once the editor is gone.
    if (onMacroChange)
        onMacroChange();
}

//==============================================================================
bool FrontMacroKnobs::suivre()
{
    bool change = false;
    auto& mm = MacroManager::get();
    for (int i = 0; i < (int) potards.size(); ++i)
    {
        auto& k = *potards[(size_t) i];
        const double v = mm.getValue (i);
        // Differences up to 0.0001 are ignored. The value is set without notification, so
        // following a macro does not send the same value back to it as a user's move.
        if (std::abs (v - k.getValue()) > 0.0001)
        {
            k.setValue (v, juce::dontSendNotification);
            change = true;
        }
        const bool branchee = macroBranchee (i);
        // The property stores the opposite of `branchee`, so equal values mean the knob is out of
        // date. Example: eteint true while the macro now drives something calls for lighting it.
        if ((bool) k.getProperties()["eteint"] == branchee)
        {
            k.getProperties().set ("eteint", ! branchee);
            k.setEnabled (branchee);
            k.setAlpha (branchee ? 1.0f : 0.35f);
            k.repaint();
            change = true;
        }
    }
    // A second pass, after the values have reached the knobs: texteValeur can fall back on the
    // slider's value, and read earlier it would give the previous text.
    for (int i = 0; i < (int) potards.size(); ++i)
    {
        const auto nom = nomDuPotard (i), texte = texteValeur (i);
        if (nom != nomsPotards[(size_t) i] || texte != textesPotards[(size_t) i])
        {
            nomsPotards[(size_t) i] = nom;
            textesPotards[(size_t) i] = texte;
            change = true;
        }
    }
    return change;
}

void FrontMacroKnobs::publier()
{
    for (int i = 0; i < (int) potards.size(); ++i)
    {
        potards[(size_t) i]->getProperties().set ("nom", nomsPotards[(size_t) i]);
        potards[(size_t) i]->getProperties().set ("valeur", textesPotards[(size_t) i]);
    }
}

void FrontMacroKnobs::dessiner (juce::Graphics& g, bool hasCurrentSound) const
{
    const auto f = FrontCanvas::boite ("pr.filet"), s = FrontCanvas::boite ("pr.section");
    g.setColour (C::trait);
    // The rule is drawn in two pieces, leaving 12 free on both sides of the heading. With a rule
    // from 40 to 728 and a heading from 360 to 408, they run from 40 to 348 and from 420 to 728.
    g.fillRect (f.getX(), f.getY(), s.getX() - 12.0f - f.getX(), 1.0f);
    g.fillRect (s.getRight() + 12.0f, f.getY(), f.getRight() - s.getRight() - 12.0f, 1.0f);
    g.setFont (FrontCanvas::police (9.5f, true, 0.08f));
    g.setColour (C::texteDoux);
    FrontCanvas::texteSurBase (g, "MACROS", s.getCentreX(), s.getBottom(), juce::Justification::centred);

    // drawCaptions both paints and reports, so it has to run even when the notice below is not
    // shown.
    const bool uneBranchee = drawCaptions (g);
    if (! uneBranchee && hasCurrentSound)
    {
        g.setFont (FrontCanvas::police (10.5f, false));
        g.setColour (C::texteDoux);
        FrontCanvas::texteSurBase (g, "This sound has no macros.", 384.0f, FrontCanvas::boite ("pr.pied").getY() - 12.0f, juce::Justification::centred);
    }
}

bool FrontMacroKnobs::drawCaptions (juce::Graphics& g) const
{
    bool uneBranchee = false;
    for (int i = 0; i < (int) potards.size(); ++i)
    {
        const auto k = FrontCanvas::cadrePotard (i);
        const bool branchee = macroBranchee (i);
        uneBranchee = uneBranchee || branchee;
        g.setFont (FrontCanvas::police (11.0f, false));
        g.setColour (branchee ? C::texteDoux : C::texteEteint);
        // Until suivre has filled the cache the stored name is empty, and the name is asked for
        // directly.
        FrontCanvas::texteSurBase (g, nomsPotards[(size_t) i].isNotEmpty() ? nomsPotards[(size_t) i] : nomDuPotard (i),
                                       k.getCentreX(), k.getBottom() + 25.0f, juce::Justification::centred);
        g.setFont (FrontCanvas::chiffres (10.5f, branchee));
        g.setColour (branchee ? C::texteVif : C::texteEteint);
        FrontCanvas::texteSurBase (g, branchee ? textesPotards[(size_t) i] : tiret, k.getCentreX(), k.getBottom() + 42.2f,
                                       juce::Justification::centred);
    }
    return uneBranchee;
}

//==============================================================================
void FrontMacroKnobs::LookPotard::arc (juce::Graphics& g, juce::Point<float> c, float lineWidth, float de, float a, juce::Colour couleur)
{
    juce::Path p;
    // Angles run clockwise from twelve o'clock. At radius 32.3 the widest stroke, 5.4, reaches 35
    // from the centre, so the knob needs 70 units across to show it whole.
    p.addCentredArc (c.x, c.y, 32.3f, 32.3f, 0.0f, de, a, true);
    g.setColour (couleur);
    g.strokePath (p, juce::PathStrokeType (lineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void FrontMacroKnobs::LookPotard::drawRotarySlider (juce::Graphics& g, int x, int y, int w, int h, float position,
                                                    float debut, float fin, juce::Slider& s)
{
    const juce::Point<float> c ((float) x + (float) w / 2.0f, (float) y + (float) h / 2.0f);
    const bool eteint = (bool) s.getProperties()["eteint"];
    // The pointer's angle: with -135 to 135 degrees, position 0.5 gives 0, straight up, and 0.75
    // gives 67.5.
    const float a = debut + position * (fin - debut);
    arc (g, c, 3.4f, debut, fin, C::piste);
    // At the start of the range the rounded ends would still leave a dot, so no value arc is drawn
    // there.
    if (! eteint && position > 0.001f)
    {
        // A wide stroke at about a tenth of full opacity (26 of 255) makes a halo under the arc
        // itself.
        arc (g, c, 5.4f, debut, a, C::texteVif.withAlpha ((juce::uint8) 0x1a));
        arc (g, c, 3.4f, debut, a, C::texteVif);
    }
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x40));
    g.fillEllipse (c.x - 28.0f, c.y - 28.0f, 56.0f, 56.0f);
    g.setGradientFill (juce::ColourGradient (C::degradeHaut, c.x, c.y - 24.0f, C::degradeBas, c.x + 26.0f, c.y, false));
    g.fillEllipse (c.x - 26.0f, c.y - 26.0f, 52.0f, 52.0f);
    g.setColour (C::trait);
    g.drawEllipse (c.x - 25.5f, c.y - 25.5f, 51.0f, 51.0f, 1.0f);
    if (eteint)
        return;
    // Sine for x and minus cosine for y, because angle 0 points up and y grows downwards.
    const auto point = [&] (float r) { return juce::Point<float> (c.x + r * std::sin (a), c.y - r * std::cos (a)); };
    juce::Path aiguille;
    aiguille.startNewSubPath (point (1.77f));
    aiguille.lineTo (point (22.79f));
    g.setColour (C::texteVif);
    g.strokePath (aiguille, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
