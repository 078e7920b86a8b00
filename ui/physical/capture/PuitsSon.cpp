/*
 * Draws one recording slot and turns clicks, right clicks and file drops into callbacks. The slot
 * does no analysis itself: its owner pushes in the name and the progress, and each setter repaints
 * when the visible state changes. paint derives frame, fill and text from that state, with a
 * running analysis taking precedence over the name.
 */
#include "ui/physical/capture/PuitsSon.h"
#include "engines/physical/LectureCapture.h"
#include "ui/kit/MenuSeam.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

PuitsSon::PuitsSon (juce::String e, juce::String i) : etiquette (std::move (e)), invite (std::move (i))
{
    // Mirrors nomSon, which setNomSon keeps in step; the invitation and the progress text never go
    // in here.
    getProperties().set ("text", juce::String());
}

PuitsSon::~PuitsSon() = default;

void PuitsSon::setSurvole (bool v)
{
    survole = v;
    repaint();
}

void PuitsSon::mouseEnter (const juce::MouseEvent&) { setSurvole (true); }
void PuitsSon::mouseExit (const juce::MouseEvent&) { setSurvole (false); }

void PuitsSon::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
    {
        // A right click on an empty slot, or without a forget handler, does nothing and does not
        // fall through to surClic.
        if (! surOubli || nomSon.isEmpty())
            return;
        juce::PopupMenu menu;
        menu.addItem (1, "Forget " + etiquette.toLowerCase());
        // The menu's answer may come after this component is gone, so the callback goes through a
        // safe pointer and tests the handler again.
        juce::Component::SafePointer<PuitsSon> moi (this);
        MenuSeam::montrer (menu, juce::PopupMenu::Options().withTargetComponent (this), [moi] (int choix)
        {
            if (moi != nullptr && choix == 1 && moi->surOubli)
                moi->surOubli();
        });
        return;
    }
    if (surClic)
        surClic();
}

bool PuitsSon::isInterestedInFileDrag (const juce::StringArray& files)
{
    // Takes exactly one file of a supported type; an unset accepte counts as a yes.
    return files.size() == 1 && Physique::estSon (juce::File (files[0])) && (! accepte || accepte());
}

void PuitsSon::fileDragEnter (const juce::StringArray&, int, int) { setSurvole (true); }
void PuitsSon::fileDragExit (const juce::StringArray&) { setSurvole (false); }

void PuitsSon::filesDropped (const juce::StringArray& files, int, int)
{
    // Cleared here so that the highlight does not outlast the drop.
    setSurvole (false);
    if (surFichier && ! files.isEmpty())
        surFichier (juce::File (files[0]));
}

void PuitsSon::setNomSon (const juce::String& nom)
{
    if (nom == nomSon)
        return;
    nomSon = nom;
    getProperties().set ("text", nomSon);
    repaint();
}

void PuitsSon::setAnalyse (bool enCours, float p)
{
    // Progress is compared with the last stored value, so small steps add up: from 0.50, 0.505 is
    // skipped and 0.512 repaints as 51 %. A start or an end always passes.
    if (enCours == analyse && std::abs (p - progres) < 0.01f)
        return;
    analyse = enCours;
    progres = p;
    repaint();
}

juce::String PuitsSon::texteLigne() const
{
    if (analyse)
        return juce::String (juce::CharPointer_UTF8 ("Analysing\xe2\x80\xa6 ")) + juce::String (juce::roundToInt (progres * 100.0f)) + " %";
    return nomSon.isNotEmpty() ? nomSon : invite;
}

void PuitsSon::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // The half pixel inset keeps the 1 px outline inside the bounds, and jmax keeps the size from
    // going negative in an empty component.
    const juce::Rectangle<float> r (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f));
    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (r, 4.0f);

    const bool plein = nomSon.isNotEmpty() || analyse;
    g.setColour ((plein ? SynthUI::ACCENT : SynthUI::BORDER).withAlpha (survole ? 1.0f : 0.7f));
    if (plein)
    {
        g.drawRoundedRectangle (r, 4.0f, 1.0f);
    }
    else
    {
        juce::Path contour;
        contour.addRoundedRectangle (r, 4.0f);
        juce::Path tirets;
        const float motif[] = { 3.0f, 3.0f };
        // The dashes come back as a closed outline of the stroke, hence fillPath rather than
        // strokePath.
        juce::PathStrokeType (1.0f).createDashedStroke (tirets, contour, motif, 2);
        g.fillPath (tirets);
    }
    if (analyse)
    {
        g.setColour (SynthUI::ACCENT.withAlpha (0.25f));
        // The fill grows from the left: a 101 px wide slot at 0.5 fills 50 px.
        g.fillRoundedRectangle (r.withWidth (r.getWidth() * juce::jlimit (0.0f, 1.0f, progres)), 4.0f);
    }

    g.setColour (SynthUI::TEXT_LO);
    g.setFont (PhysiqueUI::police (9.0f, true).withExtraKerningFactor (0.08f));
    g.drawText (etiquette, juce::Rectangle<float> (8.0f, 2.0f, w - 12.0f, 12.0f), juce::Justification::centredLeft, false);

    g.setColour (nomSon.isNotEmpty() || analyse ? SynthUI::TEXT_HI : SynthUI::TEXT_LO);
    g.setFont (PhysiqueUI::police (10.0f, false));
    g.drawText (texteLigne(), juce::Rectangle<float> (8.0f, 14.0f, w - 12.0f, 14.0f), juce::Justification::centredLeft, true);
}
