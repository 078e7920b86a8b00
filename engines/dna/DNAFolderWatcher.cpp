#include "engines/dna/DNAFolderWatcher.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include <algorithm>

DNAFolderWatcher::DNAFolderWatcher (DNASlot<DNAInstrument>* s) : slot (s) {}

DNAFolderWatcher::~DNAFolderWatcher()
{
    stopTimer();
}

void DNAFolderWatcher::surveiller (const juce::File& f)
{
    folder = f;
    loadedSignature = pendingSignature = signature();
}

juce::String DNAFolderWatcher::signature() const
{
    juce::String s;
    const auto line = [&] (const juce::File& f)
    {
        const auto time = f.getLastModificationTime().toMilliseconds();
        const auto size = f.getSize();
        s << f.getRelativePathFrom (folder) << "|" << juce::String (time > 0 ? time : 0) << "|" << juce::String (size > 0 ? size : 0) << "\n";
    };
    if (folder == juce::File())
        return s;
    const auto json = folder.getChildFile ("instrument.json");
    if (json.existsAsFile())
        line (json);
    for (const char* sub : { "samples", "analysis" })
    {
        const auto dir = folder.getChildFile (sub);
        if (! dir.isDirectory()) continue;
        auto files = dir.findChildFiles (juce::File::findFiles, true, "*");
        std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) { return a.getFullPathName() < b.getFullPathName(); });
        for (const auto& f : files)
            line (f);
    }
    return s;
}

void DNAFolderWatcher::verifier()
{
    if (slot != nullptr)
        slot->liberer();
    const auto s = signature();
    if (s == loadedSignature)
        pendingSignature = s;
    else if (s == pendingSignature)
    {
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
    const auto parsed = juce::JSON::parse (json.loadFileAsString(), root);
    if (parsed.failed())
    {
        error = "instrument.json is not valid JSON: " + parsed.getErrorMessage();
        return nullptr;
    }
    auto ins = std::make_shared<DNAInstrument>();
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
    if (ins != nullptr && slot != nullptr)
    {
        slot->publier (std::move (ins));
        ++loadCount;
    }
    sendChangeMessage();
}
