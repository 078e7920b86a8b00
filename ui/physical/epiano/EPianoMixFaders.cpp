/*
 * Ties four faders to engine parameters, three of which knob cells of the page show as well, and
 * draws the stereo legend above them. addTo comes first and has lier bind the faders one by one;
 * from then on a move ends in the page's callback, and syncFromParams carries values back from the
 * parameters. place sets the rectangles that paint reads, so it has to run before painting. The
 * faders live in this object while the page is their parent component.
 */
#include "ui/physical/epiano/EPianoMixFaders.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/Liaison.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/kit/Utf8.h"
#include "ui/style/SynthUI.h"

namespace
{
/** The parameters of the four MIX faders, left to right. */
constexpr int idsMix[4] = { PhysIdx::epTineLevel, PhysIdx::epBar, PhysIdx::epBellLevel, PhysIdx::epMechLevel };
} // namespace

void EPianoMixFaders::addTo (juce::Component& page, const juce::String& prefixe, std::function<void()> apres)
{
    afterMove = std::move (apres);
    lier (page, 0, prefixe, "TINE", "The tine itself: its share of the note, its bell and its highs (the same as TINE > LEVEL)");
    lier (page, 1, prefixe, "BAR", "The tone bar under the tine (the same as BAR > LEVEL)");
    lier (page, 2, prefixe, "BELL", "The bell of the attack, on its own (the same as BELL > LEVEL)");
    // The caption stays empty because the page lays its MECH button over the top of this fader.
    lier (page, 3, prefixe, {}, "Every noise of the action, behind the sound (key, damper, ting, pedal). The hammer knock stays in the tine");
}

void EPianoMixFaders::lier (juce::Component& page, size_t k, const juce::String& prefixe, const juce::String& caption, const juce::String& aide)
{
    auto& f = faders[k];
    const double depart = PhysiqueParams::desc (idsMix[k]).defaultValue;
    KnobOptions options;
    options.resetValue = depart;
    // The callback keeps this object's address and a reference into its array, so the object must
    // stay where it is once bound.
    PhysiqueBriques::lier (f.slider, moteur, prefixe, idsMix[k], false, [this, &f] {
        if (afterMove)
            afterMove();
        f.repaint();
    }, std::move (options));
    // The fader's own words and the value a double-click gives back.
    f.slider.setTooltip (aide + utf8 (" \xc2\xb7 double-click: back to ") + juce::String (depart, 2));
    f.caption = caption;
    page.addAndMakeVisible (f);
}

void EPianoMixFaders::syncFromParams()
{
    for (size_t k = 0; k < faders.size(); ++k)
    {
        // No notification: the page's callback after a move leads back to this method, and a
        // notified change would go round again.
        faders[k].slider.setValue (moteur.params.get (idsMix[k]), juce::dontSendNotification);
        faders[k].repaint();
    }
}

void EPianoMixFaders::place (juce::Rectangle<int> s6, int u)
{
    // With u = 300 the faders are 76 px tall and end 186 px down the section, 8 px above the knob
    // cells that start at u - 106 = 194.
    const int f = u - 224;
    legendArea = { s6.getX() + 12, s6.getY() + 90, 256, 14 };
    stereoArea = { s6.getX() + 12, s6.getY() + 40, 256, 44 };
    for (int k = 0; k < 3; ++k)
        faders[(size_t) k].setBounds (s6.getX() + 16 + 64 * k, s6.getY() + 110, 56, f);
    faders[3].setBounds (s6.getX() + 214, s6.getY() + 110, 56, f);
}

void EPianoMixFaders::paint (juce::Graphics& g, float a) const
{
    const auto panneau = stereoArea.toFloat();
    const float x = panneau.getX(), yc = panneau.getY() + 22.0f;
    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (panneau, 6.0f);
    g.setColour (SynthUI::BORDER);
    g.drawRoundedRectangle (panneau.reduced (0.5f), 6.0f, 1.0f);
    const auto bas = PhysiqueBriques::alphaDe (SynthUI::TEXT_LO, a);
    g.setColour (bas);
    g.setFont (PhysiqueUI::police (9.5f, true));
    g.drawText ("STEREO", juce::Rectangle<float> (x + 12.0f, yc - 5.5f, 400.0f, 12.5f), juce::Justification::topLeft, false);
    // The line runs from x + 78 to x + 186, and the 10 px dot drawn from x + 127 is centred on its
    // middle, x + 132.
    g.fillRect (juce::Rectangle<float> (x + 78.0f, yc, 108.0f, 1.0f));
    g.setFont (PhysiqueUI::police (9.0f, false));
    g.drawText ("L", juce::Rectangle<float> (x + 68.0f, yc - 5.0f, 400.0f, 12.0f), juce::Justification::topLeft, false);
    g.drawText ("R", juce::Rectangle<float> (x + 190.0f, yc - 5.0f, 400.0f, 12.0f), juce::Justification::topLeft, false);
    g.setFont (PhysiqueUI::police (9.5f, false));
    // The box is far wider than the word; its right edge, x + 244, is what places the text, 12 px
    // inside the panel.
    g.drawText ("centre", juce::Rectangle<float> (x - 156.0f, yc - 5.5f, 400.0f, 12.5f), juce::Justification::topRight, false);
    g.setColour (PhysiqueBriques::alphaDe (SynthUI::TEXT_MID, a));
    g.fillEllipse (x + 127.0f, yc - 5.0f, 10.0f, 10.0f);
    const auto& f = faders;
    // The caption's width comes from the faders' own bounds, so it follows them if place changes.
    PhysiqueBriques::groupe (g, { f[0].getX() - 4, legendArea.getY(), f[2].getRight() - f[0].getX() + 8, 14 },
                             "THROUGH THE PICKUP", a);
    PhysiqueBriques::groupe (g, { f[3].getX() - 4, legendArea.getY(), f[3].getWidth() + 8, 14 }, "BEHIND", a);
}

void EPianoMixFaders::setVisible (bool visible)
{
    for (auto& f : faders)
        f.setVisible (visible);
}

void EPianoMixFaders::setOpacity (float a)
{
    for (auto& f : faders)
        PhysiqueBriques::opacite (f, a);
}
