/*
 * Watches how far the current sound has moved from the preset it came from and, once the
 * difference settles, offers to learn it. Repeated calls of observer do the comparing; offer opens
 * the bubble, and its answer goes to learn or decline. `bulleOuverte` stops the comparing while a
 * question is open, and surveillerFermeture clears it when the bubble closes without an answer.
 * Delayed steps and bubble callbacks hold a shared copy of `vivant` and do nothing once it is
 * false.
 */
#include "ui/kit/Observateur.h"
#include "ui/kit/Bulle.h"
#include "state/generators/Horloge.h"
#include "state/generators/PresetReading.h"
#include "state/generators/RulesFile.h"
#include "state/generators/SonsAimes.h"
#include "core/settings/Produits.h"
#include "core/xml/XmlLecture.h"
#include "library/PluginPresetMeta.h"
#include "ui/kit/Utf8.h"

namespace PlimTrap
{
Observateur::Observateur (std::function<std::unique_ptr<juce::XmlElement>()> state, std::function<juce::File()> preset, juce::Component* die)
    : etatActuel (std::move (state)), presetActuel (std::move (preset)), de (die)
{
}

Observateur::~Observateur()
{
    // Leaves the ticker first, then marks the object as gone for callbacks that are still pending.
    PollTicker::leave (*this);
    *vivant = false;
}

int Observateur::acknowledgementHeight (const juce::String& message)
{
    int lineEnds = 0;
    for (auto p = message.getCharPointer(); ! p.isEmpty(); ++p)
        lineEnds += *p == '\n' ? 1 : 0;
    // Each line end adds 18 to a base of 58: a message with two line ends gets 18 * 2 + 58 = 94.
    return 18 * lineEnds + 58;
}

void Observateur::observer()
{
    if (! etatActuel || ! presetActuel || de == nullptr || bulleOuverte || ! de->isShowing())
        return;
    const auto f = presetActuel();
    // Another preset starts everything afresh. Reference values are read only when its sidecar
    // names the expected designer; otherwise they stay empty and the size check below ends later
    // calls. Comparing starts with the next call.
    if (! Produits::memeChemin (f, fichier))
    {
        fichier = f;
        valeursReference.clear();
        derniereDescription = {};
        derniereProposee = {};
        if (f.existsAsFile())
            if (auto meta = XmlLecture::parseFile (PluginPresetMeta::sidecarFor (f));
                meta != nullptr && meta->getStringAttribute ("designer") == "Plim Trap")
                if (auto root = XmlLecture::parseFile (f))
                    valeursReference = extraire (*root);
        return;
    }
    if (valeursReference.size() == 0)
        return;
    auto state = etatActuel();
    if (state == nullptr)
        return;
    const auto current = extraire (*state);
    const auto d = decrireChangements (valeursReference, current);
    if (d.isEmpty())
    {
        // Back at the preset's values, the wait is forgotten, so the same change made again has to
        // settle anew.
        derniereDescription = {};
        return;
    }
    const auto now = Horloge::current().tickCount();
    // Each new difference restarts the wait. One first seen at tick 1000 can be offered from 5000,
    // but a further change at 3000 moves that to 7000.
    if (d != derniereDescription)
    {
        derniereDescription = d;
        instantDescription = now;
        return;
    }
    // The unsigned 32-bit difference survives a wrap of the counter: from 4294966796 to 500 it
    // gives 1000. A description offered last time is not offered again for the same file until a
    // different one has been.
    if ((juce::uint32) (now - instantDescription) >= 4000 && d != derniereProposee)
    {
        derniereProposee = d;
        bulleOuverte = true;
        offer (d, current);
    }
}

void Observateur::later (std::function<void()> step)
{
    // The timer cannot be cancelled and may fire after this object is destroyed, so the step runs
    // only if the shared flag still holds.
    juce::Timer::callAfterDelay (500, [alive = vivant, step = std::move (step)] { if (*alive) step(); });
}

void Observateur::montrer (std::unique_ptr<juce::Component> content)
{
    if (de == nullptr)
        return;
    const auto area = de->getScreenBounds();
    juce::CallOutBox::launchAsynchronously (std::move (content), area, nullptr);
}

void Observateur::offer (const juce::String& description, const juce::StringPairArray& current)
{
    // The answer comes later, so the callbacks carry their own copies of the values, name and file
    // as they were when the question was asked.
    const auto before = valeursReference;
    const auto name = fichier.getFileNameWithoutExtension();
    const auto file = fichier;
    auto alive = vivant;
    montrer (std::make_unique<Bulle> (description,
        [this, alive, before, current, name, file] { if (*alive) learn (before, current, name, file); },
        [this, alive] { if (*alive) decline(); }));
    later ([this] { if (bulleOuverte) surveillerFermeture(); });
}

void Observateur::surveillerFermeture()
{
    auto& desktop = juce::Desktop::getInstance();
    // A box closed by a click elsewhere calls neither callback, so the desktop is checked every
    // 500 ms. Any call-out box found there, whoever opened it, keeps the wait going.
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i)) != nullptr)
        {
            later ([this] { if (bulleOuverte) surveillerFermeture(); });
            return;
        }
    bulleOuverte = false;
}

void Observateur::learn (const juce::StringPairArray& avant, const juce::StringPairArray& apres, const juce::String& nom, const juce::File& file)
{
    bulleOuverte = false;
    const auto profile = profilDe (file, &apres);
    juce::String error;
    bool written = noterSonAime (nom, apres, profile, &error);
    if (written)
        written = ajouterDansSection (utf8 ("Ce que Plim Trap a vu"),
                                      "- " + Horloge::current().date() + utf8 (" \xe2\x80\x94 ") + nom + " [" + profile + "] : "
                                          + decrireChangements (avant, apres), &error);
    juce::String message;
    if (written)
    {
        juce::Array<SonAime> one;
        SonAime s;
        s.profil = profile;
        s.nom = nom;
        s.valeurs = apres;
        one.add (s);
        juce::StringArray report;
        // A preview: the widened rules are a temporary, and only the report of what would change
        // goes into the message.
        elargir (Regles::depuis (lireFichier(), profile), one, &report);
        message = utf8 ("son not\xc3\xa9 dans tes sons aim\xc3\xa9s [") + profile + utf8 ("] (sa version pr\xc3\xa9" "c\xc3\xa9" "dente est remplac\xc3\xa9" "e)");
        if (! report.isEmpty())
            message << "\n" << utf8 ("au prochain tirage ") << profile << utf8 (", il \xc3\xa9largira :") << "\n" << report.joinIntoString ("\n");
        acknowledgement = utf8 ("C'est not\xc3\xa9. J'ai appris :\n") + message;
    }
    else
        acknowledgement = utf8 ("Je n'ai pas pu l'apprendre :\n") + error;
    // The learned values become the reference even when writing failed, so the same difference
    // does not bring the question straight back.
    valeursReference = apres;
    derniereDescription = {};
    if (de == nullptr || ! de->isShowing())
        return;
    auto label = std::make_unique<juce::Label> ("acquittement", acknowledgement);
    label->setColour (juce::Label::textColourId, juce::Colour (written ? 0xff88ee88 : 0xffff8866));
    label->setFont (juce::Font (13.0f));
    label->setJustificationType (juce::Justification::topLeft);
    label->setSize (380, acknowledgementHeight (written ? message : acknowledgement));
    montrer (std::move (label));
}

// The reference stays as it was, so further changes are still measured from the preset and can be
// offered in turn.
void Observateur::decline() { bulleOuverte = false; }
} // namespace PlimTrap
