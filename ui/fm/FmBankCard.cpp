#include "ui/fm/FmBankCard.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmSysex.h"
#include "ui/bricks/Carte.h"
#include "ui/kit/Dialogs.h"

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
    bankList.onChoice = [this] (int i) { choisirVoix (i); };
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
    // A narrowed bank card has no room for LOAD .SYX beside its title: the button takes a row of
    // its own under it.
    const int listTop = d > 0 ? 116 : 86;
    loadSyxButton.setBounds (d > 0 ? juce::Rectangle<int> (16, 86, 264 - d, 24) : juce::Rectangle<int> (170, 59, 108, 24));
    bankScroller.setBounds (8, listTop, 280 - d, std::max (k.H - listTop - 8, 0));
    fitList();
}

void FmBankCard::fitList()
{
    bankList.setSize (bankScroller.getMaximumVisibleWidth(), std::max (bankList.hauteurVoulue(), bankScroller.getHeight()));
}

void FmBankCard::choisirVoix (int i)
{
    if (i >= 0 && i < engine.banque.nombre)
    {
        engine.voixChoisie = i;
        FmBanque::versParams (engine.banque.voix[(size_t) i], engine.params);
        engine.nomVoixChoisie = engine.banque.nomVoix (i);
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
    Dialogs::get().chooseFile (fileChooser, "Load a 6-operator SysEx bank (.syx)", {}, "*.syx", false,
                               [this, list] (juce::File f)
    {
        if (list == nullptr)
            return;
        if (f != juce::File() && f.existsAsFile())
            chargerBanque (f);
    });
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
    // The bank's name ends before LOAD .SYX when the button shares the title row.
    const bool loadInTitle = loadSyxButton.getY() < bankCardArea.getY() + 30;
    PhysiqueBriques::carte (g, bankCardArea, "BANK", engine.banque.nom.isNotEmpty() ? engine.banque.nom : juce::String ("Factory"),
                            false, loadInTitle ? loadSyxButton.getX() - 8 : -1);
}
