#include "ui/fm/FmBankCard.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmSysex.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/kit/Dialogs.h"
#include "ui/style/Palette.h"

FmBankCard::~FmBankCard() { fileChooser.reset(); }

void FmBankCard::build (juce::Component& page)
{
    loadSyxButton.setName ("loadSyxButton");
    loadSyxButton.setTooltip ("Load a 6-operator SysEx bank (.syx, 32 voices). You can also drop the file on the list.");
    loadSyxButton.onClick = [this] { ouvrirSyx(); };
    page.addAndMakeVisible (loadSyxButton);

    bankList.setName ("bankList");
    bankList.engine = &engine;
    bankList.setTooltip ("Click a voice to play it. Drop a .syx file here. Your changes are saved with the preset; the .syx file is never rewritten.");
    bankList.onChoice = [this] (int i) { chooseVoice (i); };
    bankList.onFile = [this] (const juce::File& f) { chargerBanque (f); };
    bankScroller.setName ("bankScroller");
    bankScroller.setScrollBarsShown (true, false);
    bankScroller.setViewedComponent (&bankList, false);
    page.addAndMakeVisible (bankScroller);
}

void FmBankCard::place (const FmColumns& k)
{
    const int d = k.d;
    bankCardArea = { 8, 56, 280 - d, std::max (k.H - 64, 0) };
    // LOAD .SYX beside the title, or on a row of its own under it on a narrowed card; the bank's
    // name has the card's width on its own row under them, so a long file name stays whole.
    const int nameTop = d > 0 ? 114 : 88;
    loadSyxButton.setBounds (d > 0 ? juce::Rectangle<int> (16, 86, 264 - d, 24) : juce::Rectangle<int> (170, 59, 108, 24));
    // Two lines on the narrowed card, where a long file name wraps rather than lose its end.
    bankNameArea = { 20, nameTop, std::max (280 - d - 24, 0), d > 0 ? 30 : 18 };
    const int listTop = bankNameArea.getBottom() + 4;
    bankScroller.setBounds (8, listTop, 280 - d, std::max (k.H - listTop - 8, 0));
    fitList();
}

juce::StringArray FmBankCard::bankNameLines (const juce::String& name, const juce::Font& font, int width, int lines)
{
    juce::StringArray out;
    auto rest = name;
    while (rest.isNotEmpty() && out.size() < lines - 1 && font.getStringWidthFloat (rest) > (float) width)
    {
        // The longest head that fits, cut after a space, '_', '-' or '.' when it has one.
        int fit = 1;
        while (fit < rest.length() && font.getStringWidthFloat (rest.substring (0, fit + 1)) <= (float) width)
            ++fit;
        int cut = fit;
        for (int i = fit; i > fit / 2; --i)
            if (juce::String (" _-.").containsChar (rest[i - 1]))
            {
                cut = i;
                break;
            }
        out.add (rest.substring (0, cut).trimEnd());
        rest = rest.substring (cut).trimStart();
    }
    if (rest.isNotEmpty())
        out.add (rest);
    return out;
}

juce::Font FmBankCard::bankNameFont() { return PhysiqueUI::police (11.0f, true); }

juce::String FmBankCard::bankNameText() const
{
    return engine.banque.nom.isNotEmpty() ? engine.banque.nom : juce::String ("Factory");
}

void FmBankCard::fitList()
{
    bankList.setSize (bankScroller.getMaximumVisibleWidth(), std::max (bankList.wantedHeight(), bankScroller.getHeight()));
}

void FmBankCard::chooseVoice (int i)
{
    if (i >= 0 && i < engine.banque.nombre)
    {
        engine.voixChoisie = i;
        FmBanque::versParams (engine.banque.voix[(size_t) i], engine.params);
        engine.nomVoixChoisie = engine.banque.nomVoix (i);
        // Another voice is another sound: the preset bar names the voice, no longer the preset.
        engine.nomPreset = {};
    }
    engine.params.set (FmIdx::enabled, 1.0f);
    if (onChanged)
        onChanged();
    bankList.repaint();
}

bool FmBankCard::chargerBanque (const juce::File& file)
{
    const auto r = FmSysex::chargerBanque (engine, file);
    if (r.failed())
    {
        Dialogs::get().message ("FM", r.getErrorMessage());
        return false;
    }
    // Voice 1 of another bank is another sound: the preset bar names it, no longer the preset.
    engine.nomPreset = {};
    if (onChanged)
        onChanged();
    // The chosen voice is shown after a load, however short the list.
    bankScroller.setViewPosition (0, std::max (0, FmUI::ListeBanque::haut + FmUI::ListeBanque::ligne * engine.voixChoisie
                                                      - bankScroller.getHeight() / 2));
    bankList.repaint();
    return true;
}

void FmBankCard::ouvrirSyx()
{
    juce::Component::SafePointer<juce::Component> list (&bankList);
    Dialogs::get().chooseFile (fileChooser, "Load a 6-operator SysEx bank (.syx)", Dialogs::lastFolder ("loadSyx"), "*.syx", false,
                               Dialogs::keepingFolder ("loadSyx", [this, list] (juce::File f)
    {
        if (list == nullptr)
            return;
        if (f != juce::File() && f.existsAsFile())
            chargerBanque (f);
    }));
}

void FmBankCard::publishVoices()
{
    juce::StringArray noms;
    for (int i = 0; i < juce::jlimit (0, 32, engine.banque.nombre); ++i)
        noms.add (engine.banque.nomVoix (i));
    bankList.getProperties().set ("voices", noms.joinIntoString ("|"));
}

void FmBankCard::addTo (SceneKey& k) const { k.add (engine.banque.nom).add (bankCardArea); }

void FmBankCard::paint (juce::Graphics& g)
{
    PhysiqueBriques::carte (g, bankCardArea, "BANK", {}, false, -1);
    g.setFont (bankNameFont());
    g.setColour (SynthUI::TEXT_MID);
    // Wrapped onto the row's lines, elided only where even they cannot hold it.
    const int lineHeight = 15;
    const auto lines = bankNameLines (bankNameText(), bankNameFont(), bankNameArea.getWidth(), juce::jmax (1, bankNameArea.getHeight() / lineHeight));
    auto r = bankNameArea.withSizeKeepingCentre (bankNameArea.getWidth(), lines.size() * lineHeight);
    for (const auto& line : lines)
        g.drawText (line, r.removeFromTop (lineHeight), juce::Justification::centredLeft, true);
}
