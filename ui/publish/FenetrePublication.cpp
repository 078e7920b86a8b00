#include "ui/publish/FenetrePublication.h"
#include "online/ClientSite.h"
#include "online/publication/CoursesPublication.h"
#include "online/publication/EtatsDev.h"
#include "online/publication/FichierMotDePasse.h"
#include "library/DemoTakes.h"
#include "ui/library/ProduitsImages.h"

namespace
{
const juce::Colour fondBouton { 0xFF1B2229 }, texteClair { 0xFFE6EEF2 }, bleuPublier { 0xFF1F6F86 }, gris { 0xFF56646E },
    fondChamp { 0xFF0E151B }, bord { 0xFF2C3B46 }, fondPanneau { 0xFF111A21 }, titre { 0xFF8B9AA5 }, accent { 0xFF5FE0FF },
    orange { 0xFFE8B04A }, rouge { 0xFFFF5D5D }, texteLigne { 0xFFD5DDE2 }, rougeStatut { 0xFFFF8A8A };

/** The catalogue site's host as the setting names it (scheme left out). */
juce::String hoteDuSite()
{
    const auto racine = ClientSite::racineReglee();
    return racine.fromFirstOccurrenceOf ("://", false, false).upToFirstOccurrenceOf ("/", false, false);
}
} // namespace

FenetrePublication::FenetrePublication (const juce::File& preset) : fichier (preset), hote (hoteDuSite())
{
    setName ("fenetrePublication");
    // The first window of a run of the program removes the password files a crash left behind.
    FichierMotDePasse::viderUneFois();

    for (auto* b : { &boutonPublier, &boutonFermer, &boutonRendre })
    {
        b->setColour (juce::TextButton::buttonColourId, fondBouton);
        b->setColour (juce::TextButton::textColourOffId, texteClair);
        addAndMakeVisible (*b);
    }
    boutonPublier.setName ("boutonPublier");
    boutonFermer.setName ("boutonFermer");
    boutonRendre.setName ("boutonRendre");
    boutonPublier.setColour (juce::TextButton::buttonColourId, bleuPublier);

    motDePasse.setName ("motDePasse");
    motDePasse.setPasswordCharacter ((juce::juce_wchar) 0x2022);
    motDePasse.setTextToShowWhenEmpty ("Admin password of " + hote, gris);
    motDePasse.setColour (juce::TextEditor::backgroundColourId, fondChamp);
    motDePasse.setColour (juce::TextEditor::textColourId, texteClair);
    motDePasse.setColour (juce::TextEditor::outlineColourId, bord);
    addChildComponent (motDePasse);

    boutonPublier.onClick = [this] { publier(); };
    boutonFermer.onClick = [this] { if (demandeFermeture) demandeFermeture(); };
    boutonRendre.onClick = [this] { rendreDemos(); };
    motDePasse.onReturnKey = [this] { publier(); };

    verifier();
    PollTicker::join (*this, periodeMs);
}

FenetrePublication::~FenetrePublication()
{
    // A run in progress belongs to the publishing owner: its result is dropped (weak reference).
    PollTicker::leave (*this);
}

juce::Rectangle<int> FenetrePublication::panneau() const
{
    return { (getWidth() - largeurPanneau) / 2, (getHeight() - hauteurPanneau) / 2, largeurPanneau, hauteurPanneau };
}

void FenetrePublication::verifier()
{
    const auto v = VerificationPublication::verifier (fichier);
    controles = v.controles;
    couverture = v.couverture != juce::File() ? ProduitsImages::image (v.couverture) : juce::Image();
    prises = v.prises;
    aRendre = v.aRendre;
    boutonRendre.setVisible (! aRendre.isEmpty() && rendrePrise != nullptr);
    boutonPublier.setEnabled (! occupe && ! v.bloque());
    if (message.isEmpty() && v.bloque())
        message = VerificationPublication::texteBloque;
    resized();
    montrer();
}

void FenetrePublication::arreter (const juce::String& text)
{
    occupe = false;
    boutonPublier.setEnabled (controles[0].etat != 2);
    message = text;
    reussi = false;
    echec = true;
    montrer();
}

void FenetrePublication::publier()
{
    if (occupe)
        return;
    verifier();
    if (controles[0].etat == 2)
        return;
    if (! aRendre.isEmpty() && rendrePrise != nullptr)
    {
        occupe = true;
        publierApres = true;
        boutonPublier.setEnabled (false);
        rendreDemos();
        return;
    }
    occupe = true;
    boutonPublier.setEnabled (false);
    reussi = false;
    echec = false;
    message = "Packing the sound...";
    montrer();

    CoursePublication::Demande demande;
    demande.preset = fichier;
    demande.prises = prises;
    demande.reglages = reglages;
    if (motDePasse.isVisible() && motDePasse.getText().isNotEmpty())
    {
        demande.motDePasse = motDePasse.getText();
        motDePasse.clear();
    }

    juce::WeakReference<FenetrePublication> self (this);
    CoursesPublication::instance().lancer (
        std::move (demande),
        [self] (const juce::String& text)
        {
            juce::MessageManager::callAsync ([self, text]
            {
                if (auto* w = self.get(); w != nullptr && w->occupe)
                {
                    w->message = text;
                    w->montrer();
                }
            });
        },
        [self] (CoursePublication::Bilan bilan)
        {
            juce::MessageManager::callAsync ([self, bilan = std::move (bilan)]
            {
                if (auto* w = self.get())
                    w->resultat (bilan);
            });
        });
}

void FenetrePublication::resultat (const CoursePublication::Bilan& bilan)
{
    occupe = false;
    boutonPublier.setEnabled (controles[0].etat != 2);
    switch (bilan.fin)
    {
        case CoursePublication::Fin::succes:
            EtatsDev::noterPublication (fichier);
            if (publie)
                publie();
            reussi = true;
            echec = false;
            message = bilan.message;
            motDePasse.setVisible (false);
            resized();
            montrer();
            break;
        case CoursePublication::Fin::motDePasse:
            motDePasse.setVisible (true);
            resized();
            if (isShowing())
                motDePasse.grabKeyboardFocus();
            arreter (bilan.message);
            break;
        case CoursePublication::Fin::arret:
        case CoursePublication::Fin::echec:
            arreter (bilan.message);
            break;
    }
}

void FenetrePublication::rendreDemos()
{
    if (rendrePrise == nullptr)
        return;
    for (const int slot : aRendre)
        rendrePrise (fichier, slot);
    attente = 0;
    boutonRendre.setEnabled (false);
    message = "Rendering " + juce::String (aRendre.size()) + " demo preview(s)...";
    reussi = false;
    echec = false;
    montrer();
}

bool FenetrePublication::frameTick()
{
    tick();
    return false;
}

void FenetrePublication::tick()
{
    if (occupe && ! publierApres)
        return;
    if (boutonRendre.isEnabled() && ! publierApres)
        return;
    verifier();
    if (! aRendre.isEmpty())
    {
        if (attente++ >= tickMax)
        {
            publierApres = false;
            boutonRendre.setEnabled (true);
            arreter ("The demo previews did not finish rendering.");
        }
        return;
    }
    boutonRendre.setEnabled (true);
    if (publierApres)
    {
        occupe = false;
        publierApres = false;
        publier();
    }
    else
    {
        message = "Demo previews ready.";
        montrer();
    }
}

void FenetrePublication::montrer()
{
    auto& p = getProperties();
    p.set ("message", message);
    p.set ("reussi", reussi);
    p.set ("echec", echec);
    p.set ("occupe", occupe);
    for (int i = 0; i < 4; ++i)
    {
        p.set ("controle" + juce::String (i + 1), controles[(size_t) i].texte);
        p.set ("etat" + juce::String (i + 1), controles[(size_t) i].etat);
    }
    repaint();
}

void FenetrePublication::mouseDown (const juce::MouseEvent& e)
{
    if (! panneau().contains (e.getPosition()) && ! occupe && demandeFermeture)
        demandeFermeture();
}

void FenetrePublication::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 0x8C));
    const auto pn = panneau();
    const float px = (float) pn.getX(), py = (float) pn.getY();
    g.setColour (fondPanneau);
    g.fillRoundedRectangle (px, py, (float) largeurPanneau, (float) hauteurPanneau, 8.0f);
    g.setColour (bord);
    g.drawRoundedRectangle (px + 0.5f, py + 0.5f, (float) largeurPanneau - 1.0f, (float) hauteurPanneau - 1.0f, 8.0f, 1.0f);

    auto zone = [&] (float x, float y, float w, float h) { return juce::Rectangle<float> (px + x, py + y, w, h); };
    g.setColour (titre);
    g.setFont (juce::Font (10.5f, juce::Font::bold));
    g.drawText ("PUBLISH TO " + hote.toUpperCase(), zone (22, 18, 476, 14), juce::Justification::centredLeft, true);
    g.setColour (texteClair);
    g.setFont (juce::Font (19.0f, juce::Font::bold));
    g.drawText (fichier.getFileNameWithoutExtension(), zone (22, 32, 476, 28), juce::Justification::centredLeft, true);

    const auto carre = zone (22, 70, 110, 110);
    if (couverture.isValid())
    {
        if (couverture.getWidth() > 0 && couverture.getHeight() > 0)
        {
            juce::Graphics::ScopedSaveState state (g);
            juce::Path clip;
            clip.addRoundedRectangle (carre, 6.0f);
            g.reduceClipRegion (clip);
            const float s = std::max (110.0f / (float) couverture.getWidth(), 110.0f / (float) couverture.getHeight());
            const float w = (float) couverture.getWidth() * s, h = (float) couverture.getHeight() * s;
            g.drawImage (couverture, juce::Rectangle<float> (w, h).withCentre (carre.getCentre()), juce::RectanglePlacement::stretchToFit);
        }
    }
    else
    {
        g.setColour (fondChamp);
        g.fillRoundedRectangle (carre, 6.0f);
        g.setColour (gris);
        g.setFont (juce::Font (10.5f));
        g.drawText ("no cover", carre, juce::Justification::centred, false);
    }

    auto lignes = zone (148, 70, 350, 120);
    static const juce::String marques[] = { juce::String (juce::CharPointer_UTF8 ("\xe2\x9c\x93")), "!",
                                            juce::String (juce::CharPointer_UTF8 ("\xe2\x9c\x95")) };
    const juce::Colour couleurs[] = { accent, orange, rouge };
    for (int i = 0; i < 4; ++i)
    {
        auto ligne = lignes.removeFromTop (30.0f);
        const int etat = juce::jlimit (0, 2, controles[(size_t) i].etat);
        g.setColour (couleurs[etat]);
        g.setFont (juce::Font (14.0f, juce::Font::bold));
        g.drawText (marques[etat], ligne.removeFromLeft (20.0f), juce::Justification::centredLeft, false);
        if (i == 3 && boutonRendre.isVisible())
            ligne.removeFromRight (76.0f);
        g.setColour (texteLigne);
        g.setFont (juce::Font (12.5f));
        g.drawFittedText (controles[(size_t) i].texte, ligne.toNearestInt(), juce::Justification::centredLeft, 2, 0.85f);
    }

    g.setFont (juce::Font (12.0f, reussi ? juce::Font::bold : juce::Font::plain));
    g.setColour (echec ? rougeStatut : reussi ? accent : titre);
    g.drawFittedText (message, zone (22, 202, 476, 44).toNearestInt(), juce::Justification::topLeft, 3, 0.9f);
}

void FenetrePublication::resized()
{
    const auto pn = panneau();
    const int px = pn.getX(), py = pn.getY();
    motDePasse.setBounds (px + 22, py + 312, 256, 30);
    boutonPublier.setBounds (px + 290, py + 312, 110, 30);
    boutonFermer.setBounds (px + 408, py + 312, 90, 30);
    boutonRendre.setBounds (px + 428, py + 163, 70, 24);
}
