/*
 * The list holds whole states as texts, and the entry at the position stands for the current one;
 * those after it are the redo entries. A step only moves the position, and a later tick applies
 * the state. Each tick passes a row of gates in fixed order (applying, step pending, busy,
 * waiting, button down, nothing due), and the first that holds ends it, so no snapshot is taken in
 * the middle of a change.
 */
#include "state/history/HistoriqueEdition.h"

HistoriqueEdition::HistoriqueEdition() = default;

HistoriqueEdition::~HistoriqueEdition()
{
    arreter();
    // A completion that arrives later finds the token gone and does nothing.
    vivant.reset();
}

double HistoriqueEdition::maintenant() const
{
    return horloge ? horloge() : juce::Time::getMillisecondCounterHiRes();
}

juce::String HistoriqueEdition::cheminIdentite() const
{
    // Without the callback each path is empty, so no change of file is ever seen.
    return identite ? identite().getFullPathName() : juce::String();
}

void HistoriqueEdition::notifier()
{
    if (surChangement)
        surChangement();
}

juce::String HistoriqueEdition::photo() const
{
    if (! fournirPhoto)
        return {};
    const auto xml = fournirPhoto();
    if (xml == nullptr)
        return {};
    return xml->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

void HistoriqueEdition::ajouterSiChange (const juce::String& s)
{
    if (s.isEmpty() || (pos >= 0 && photos[(size_t) pos] == s))
        return;
    // Cuts the redo entries; at position -1 it empties the list.
    photos.resize ((size_t) (pos + 1));
    photos.push_back (s);
    // With 201 entries the oldest one goes and the position becomes 199.
    if (photos.size() > (size_t) capacite)
        photos.erase (photos.begin(), photos.begin() + (std::ptrdiff_t) (photos.size() - (size_t) capacite));
    pos = (int) photos.size() - 1;
    notifier();
}

void HistoriqueEdition::repartirDe (const juce::String& s)
{
    photos.clear();
    pos = -1;
    ajouterSiChange (s);
    // For an empty text the call above returns without notifying, so this one tells the watchers
    // that the list was emptied.
    notifier();
}

void HistoriqueEdition::gesteTermine()
{
    arme = true;
    // Each new gesture restarts the 250 ms delay.
    armeA = maintenant();
    changeA = armeA;
}

bool HistoriqueEdition::eveille (double now)
{
    if (! compteur)
        return true;
    const auto c = compteur();
    // The flag tells a counter never read from one that stands at 0, so the first read counts as a
    // change.
    if (! compteurLu || c != compteurVu)
    {
        compteurLu = true;
        compteurVu = c;
        changeA = now;
    }
    return now - changeA < veilleMs;
}

void HistoriqueEdition::aller (int step)
{
    // Refused while a state is being applied, since the completion leads to the entry at the
    // position being rewritten.
    if (pos < 0 || enApplication)
        return;
    // With a step still pending, the instrument shows the state from before it; recording that at
    // the new position would drop the redo entries.
    if (! applicationEnAttente && ! (occupe && occupe()))
    {
        // An edit made since the last snapshot becomes the newest entry before the step.
        if (cheminIdentite().equalsIgnoreCase (identiteHistorique))
            ajouterSiChange (photo());
        arme = false;
    }
    // From position 3, two quick undos lead to 1, and only entry 1 is applied.
    const int target = pos + step;
    if (target < 0 || target >= getSize())
        return;
    pos = target;
    applicationEnAttente = true;
    attenteDepuis = maintenant();
    notifier();
}

void HistoriqueEdition::demarrer() { PollTicker::join (*this, periodeMs); }
void HistoriqueEdition::arreter() { PollTicker::leave (*this); }

bool HistoriqueEdition::frameTick()
{
    tic();
    return false;   // nothing drawn: the list's watchers repaint for themselves
}

void HistoriqueEdition::tic()
{
    const double now = maintenant();
    // Read every tick, so that a change made while a step applies keeps the next ticks awake.
    const bool changeRecent = eveille (now);
    if (enApplication)
        return;
    if (applicationEnAttente)
    {
        if (now - attenteDepuis < delaiApplicationMs)
            return;
        // Cleared before the checks, so a text that cannot be parsed ends the step and is not
        // retried at each tick.
        applicationEnAttente = false;
        if (! appliquer || pos < 0)
            return;
        const auto xml = juce::parseXML (photos[(size_t) pos]);
        if (xml == nullptr)
            return;
        // Set before the call because the completion may run inside it.
        enApplication = true;
        std::weak_ptr<bool> token = vivant;
        appliquer (*xml, [this, token]
        {
            if (token.expired())
                return;
            enApplication = false;
            // The instrument may give the applied state back as a slightly different text. Storing
            // that over the entry keeps it from looking like an edit, which would cut the redo
            // entries.
            remplacerProchaine = true;
            attenteTics = 1;
            arme = false;
        });
        return;
    }
    if (occupe && occupe())
    {
        etaitOccupe = true;
        return;
    }
    if (etaitOccupe)
    {
        etaitOccupe = false;
        attenteTics = ticsDAttente;
    }
    const auto id = cheminIdentite();
    // identiteVue follows the path at once and starts the wait; identiteHistorique changes only
    // when a snapshot is recorded for the new file.
    if (! id.equalsIgnoreCase (identiteVue))
    {
        identiteVue = id;
        attenteTics = ticsDAttente;
    }
    if (attenteTics > 0)
    {
        // The end of COMPARE, a new file or an applied step: the ticks after the wait look again.
        --attenteTics;
        changeA = now;
        return;
    }
    // The pending requests stay set, so they are served on a later tick once the button is up.
    if (boutonEnfonce && boutonEnfonce())
        return;
    const bool nouvelleIdentite = ! id.equalsIgnoreCase (identiteHistorique);
    const bool due = (arme && now - armeA >= delaiRelacheMs) || nouvelleIdentite
                     || (changeRecent && now - dernierePhotoA >= periodePhotoMs) || remplacerProchaine;
    if (! due)
        return;
    arme = false;
    dernierePhotoA = now;
    const auto s = photo();
    // A replacement or a new file stays requested after an empty snapshot, so the next tick tries
    // again.
    if (s.isEmpty())
        return;
    // Tested before the new file: when a step changes the path, the list adopts it and does not
    // restart.
    if (remplacerProchaine)
    {
        remplacerProchaine = false;
        if (pos >= 0)
            photos[(size_t) pos] = s;
        identiteHistorique = id;
        return;
    }
    if (nouvelleIdentite)
    {
        identiteHistorique = id;
        // The same state under another path keeps its history.
        if (pos < 0 || photos[(size_t) pos] != s)
            repartirDe (s);
        return;
    }
    ajouterSiChange (s);
}

size_t HistoriqueEdition::memoireUtilisee() const
{
    size_t n = photos.capacity() * sizeof (juce::String);
    for (const auto& p : photos)
        n += p.getNumBytesAsUTF8() + 1;
    return n;
}
