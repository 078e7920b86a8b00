// The frame's status line and the reports it gives of damaged and missing files.
#include "ui/editor/StatusLine.h"
#include "core/files/DamagedFiles.h"
#include "instrument/document/DocumentSide.h"
#include "ui/kit/Dialogs.h"
#include "ui/sampler/SamplerFileMenu.h"
#include "ui/style/SynthUI.h"

// Sets text, font and position but no colour; that comes from restyle, which must run again when
// the palette changes.
StatusLine::StatusLine()
{
    label.setName ("statusLabel");
    label.setText (SamplerFileMenu::firstStartHint, juce::dontSendNotification);
    label.setFont (juce::Font (11.0f));
    label.setJustificationType (juce::Justification::centredRight);
}

void StatusLine::addTo (juce::Component& content)
{
    content.addAndMakeVisible (label);
}

void StatusLine::show (const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
}

void StatusLine::restyle()
{
    label.setColour (juce::Label::textColourId, SynthUI::TEXT_MID);
}

// With several notices waiting, only the last is shown; with none, the line keeps its text.
void StatusLine::showDamagedFileNotices()
{
    const auto notices = DamagedFiles::takeNotices();
    if (! notices.isEmpty())
        show (notices[notices.size() - 1]);
}

// SoundFonts and samples are reported apart, each with its own message box. When both are missing,
// the status line ends on the samples, since the second show replaces the first.
void StatusLine::reportMissingFiles (OndavellProcessor& processor)
{
    // Being const does not stop the lists from being changed through it: the clearing below
    // reaches the processor's own data.
    const DocumentSide document (processor);
    juce::StringArray sf2Lines;
    for (size_t i = 0; i < 4; ++i)
        if (document.layerMissingSf2[i].isNotEmpty())
        {
            sf2Lines.add ("L" + juce::String ((int) i + 1) + ": " + document.layerMissingSf2[i]);
            // Emptied once noted, so a later call does not report the same file again.
            document.layerMissingSf2[i].clear();
        }
    if (! sf2Lines.isEmpty())
    {
        show ("Missing SF2 (" + juce::String (sf2Lines.size()) + ") - check your drive");
        Dialogs::get().message ("SF2 introuvable",
                                "Le(s) fichier(s) suivant(s) n'ont pas ete retrouves (verifiez que le disque est bien "
                                "connecte) :\n\n" + sf2Lines.joinIntoString ("\n"));
    }

    juce::StringArray sampleLines;
    for (size_t i = 0; i < 4; ++i)
        if (document.layerMissingSamples[i] > 0)
        {
            // Samples are counted, not named: 3 missing in the layer at index 1 gives "L2: 3
            // sample(s) introuvable(s)".
            sampleLines.add ("L" + juce::String ((int) i + 1) + ": " + juce::String (document.layerMissingSamples[i])
                             + " sample(s) introuvable(s)");
            document.layerMissingSamples[i] = 0;
        }
    if (! sampleLines.isEmpty())
    {
        show ("Missing samples - check your drive");
        Dialogs::get().message ("Samples introuvables",
                                "Certains samples references par ce preset n'ont pas ete retrouves (verifiez que le "
                                "disque externe est bien connecte) :\n\n" + sampleLines.joinIntoString ("\n"));
    }
}
