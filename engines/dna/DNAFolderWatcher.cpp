/*
 * Turns file changes into published instruments by comparing text signatures of the folder.
 * frameTick runs verifier, which wants the same new signature at two polls in a row before it
 * calls charger; charger reads through lireDossier, publishes into the slot and notifies the
 * listeners. surveiller has to come before startPolling, because it sets the folder that the
 * notices watch.
 */
#include "engines/dna/DNAFolderWatcher.h"
#include "core/json/JsonLecture.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include <algorithm>
#include <vector>
#include <filesystem>
#include <sys/stat.h>

DNAFolderWatcher::DNAFolderWatcher (DNASlot<DNAInstrument>* s) : slot (s) {}

DNAFolderWatcher::~DNAFolderWatcher()
{
    stopPolling();
}

void DNAFolderWatcher::startPolling()
{
    // With notices the poll waits for the first one.
    if (notices.watch (folder))
        PollTicker::leave (*this);
    else
        PollTicker::join (*this, periodMs);
}

void DNAFolderWatcher::stopPolling()
{
    notices.stop();
    PollTicker::leave (*this);
}

bool DNAFolderWatcher::frameTick()
{
    verifier();
    // Back to sleep once the folder held still and loaded and what it replaced is released.
    const bool settled = pendingSignature == loadedSignature && (slot == nullptr || slot->retenus() <= 1);
    // Without notices the poll stays joined, as nothing else would wake it.
    if (settled && notices.isWatching())
        PollTicker::leave (*this);
    return false;
}

void DNAFolderWatcher::surveiller (const juce::File& f)
{
    folder = f;
    loadedSignature = pendingSignature = signature();
}

juce::String DNAFolderWatcher::signature() const
{
    if (folder == juce::File())
        return {};
    const std::string root = folder.getFullPathName().toStdString();
    std::string s;
    // "relative path|modification ms|size": one stat per file; unreadable values count as 0.
    const auto line = [&s, &root] (const std::string& path)
    {
        struct stat info {};
        long long time = 0, size = 0;
        if (::stat (path.c_str(), &info) == 0)
        {
            // Whole milliseconds: 12 s and 345678901 ns give 12345.
            time = (long long) info.st_mtim.tv_sec * 1000 + info.st_mtim.tv_nsec / 1000000;
            size = (long long) info.st_size;
        }
        // Skips the folder and its separator: with root "/g", "/g/samples/a.wav" is written as
        // "samples/a.wav".
        s.append (path, root.size() + 1, std::string::npos);
        s += '|';
        s += std::to_string (time > 0 ? time : 0);
        s += '|';
        s += std::to_string (size > 0 ? size : 0);
        s += '\n';
    };
    const auto json = folder.getChildFile ("instrument.json");
    if (json.existsAsFile())
        line (json.getFullPathName().toStdString());

    std::vector<std::string> paths;
    for (const char* sub : { "samples", "analysis" })
    {
        const auto dir = folder.getChildFile (sub);
        if (! dir.isDirectory()) continue;
        paths.clear();
        std::error_code ec;
        // With an error code the walk does not throw on an unreadable directory; it ends there and
        // keeps the paths found so far.
        for (auto it = std::filesystem::recursive_directory_iterator (dir.getFullPathName().toStdString(), ec);
             ! ec && it != std::filesystem::recursive_directory_iterator(); it.increment (ec))
            if (it->is_regular_file (ec))
                paths.push_back (it->path().string());
        // The directory iterator promises no order, so without the sort an unchanged folder could
        // give a different text.
        std::sort (paths.begin(), paths.end());
        for (const auto& p : paths)
            line (p);
    }
    return juce::String::fromUTF8 (s.data(), (int) s.size());
}

void DNAFolderWatcher::verifier()
{
    if (slot != nullptr)
        slot->liberer();
    const auto s = signature();
    // With A loaded, a first poll that sees B only makes it pending, and a second B loads it. If
    // the second poll sees C, the wait starts again from C; if it sees A, the change is dropped.
    if (s == loadedSignature)
        pendingSignature = s;
    else if (s == pendingSignature)
    {
        // Set before the load and kept if it fails, so a broken file is not read again at each
        // poll but once it has changed.
        loadedSignature = s;
        charger();
    }
    else
        pendingSignature = s;
}

std::shared_ptr<DNAInstrument> DNAFolderWatcher::lireDossier (const juce::File& f, juce::String& error)
{
    if (! f.isDirectory())
    {
        error = "Instrument folder not found: " + f.getFullPathName();
        return nullptr;
    }
    const auto json = f.getChildFile ("instrument.json");
    if (! json.existsAsFile())
    {
        error = "No instrument.json in " + f.getFullPathName();
        return nullptr;
    }
    juce::var root;
    const auto parsed = JsonLecture::parseFile (json, root);
    if (parsed.failed())
    {
        error = "instrument.json is not valid JSON: " + parsed.getErrorMessage();
        return nullptr;
    }
    auto ins = std::make_shared<DNAInstrument>();
    // lire needs the folder to resolve the sample paths and as the fallback for a missing name.
    ins->folder = f;
    ins->document = root;
    if (! DNAInstrumentLoader::lire (root, *ins, error))
        return nullptr;
    return ins;
}

void DNAFolderWatcher::charger()
{
    juce::String error;
    auto ins = lireDossier (folder, error);
    lastLoadTime = juce::Time::currentTimeMillis();
    lastLoadOk = ins != nullptr;
    message = lastLoadOk ? juce::String() : error;
    // After a failed load the slot keeps the instrument it had, and loadCount stays; message
    // carries the error.
    if (ins != nullptr && slot != nullptr)
    {
        slot->publier (std::move (ins));
        ++loadCount;
    }
    sendChangeMessage();
}
