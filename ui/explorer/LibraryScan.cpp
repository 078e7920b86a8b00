/*
 * Reads the files on a worker into a copy of the library, then posts the copy to the message
 * thread, which moves it over the explorer's own. Each `start` and `forget` raises `generation`,
 * and a result carrying an older number is dropped. Filters and sort are taken at adoption, so
 * changes made during the read survive.
 */
#include "ui/explorer/LibraryScan.h"
#include "ui/explorer/NavigateurPresets.h"

void LibraryScan::start (const juce::Array<juce::File>& files)
{
    auto copy = std::make_shared<BibliothequeSons> (owner.library);
    copy->fichiers = [files] { return files; };
    busy = true;
    const int thisRead = ++generation;
    if (worker == nullptr)
        worker = std::make_unique<JobRunner> ("Sound explorer scan");
    juce::Component::SafePointer<NavigateurPresets> self (&owner);
    worker->submit ("scan", [copy, self, thisRead] (const std::atomic<bool>& stop)
    {
        copy->relire();
        if (stop.load())
            return;
        juce::MessageManager::callAsync ([copy, self, thisRead]
        {
            if (self != nullptr && self->scan.generation == thisRead)
                self->scan.adopt (*copy);
        });
    });
}

void LibraryScan::forget() noexcept
{
    ++generation;
    busy = false;
}

void LibraryScan::adopt (BibliothequeSons& read)
{
    const auto& b = owner.library;
    read.requete = b.requete;
    read.favorisSeuls = b.favorisSeuls;
    read.filtreType = b.filtreType;
    read.filtrePack = b.filtrePack;
    read.pucesChoisies = b.pucesChoisies;
    read.tri = b.tri;
    // Puts the host's callback back in place of the fixed list the worker read from.
    read.fichiers = owner.fichiers;
    owner.library = std::move (read);
    busy = false;
    owner.filtrer();
    owner.montrerCourant();
}
