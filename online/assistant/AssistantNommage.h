#pragma once
#include <juce_core/juce_core.h>
#include <functional>

/** A naming assistant: given the text brief of a sound, suggests preset names, tags, a
    description, playing notes and a prompt for an image generator, or says why it could not. */
class AssistantNommage
{
public:
    /** One answer. When `erreur` is not empty the answer is a failure and callers ignore the rest. */
    struct Reponse
    {
        juce::StringArray names;   ///< in the assistant's order, trimmed, empty ones dropped
        juce::StringArray tags;    ///< trimmed, empty ones and repeats (ignoring case) dropped
        juce::String description, notes, imagePrompt;
        juce::String erreur;       ///< user-facing text, empty when the answer is usable
    };

    virtual ~AssistantNommage() = default;

    /** True when the assistant can be asked at all (the dialog shows its controls only then). */
    virtual bool installe() const = 0;

    /** Runs one request and waits for its answer. Thread: worker (blocks for up to the limit). */
    virtual Reponse demander (const juce::String& brief) = 0;

    /** Runs one request on the assistant's own worker; `callback` gets the answer on the message
        thread, unless the assistant was destroyed first (then the answer is dropped).
        Thread: message. */
    virtual void lancer (const juce::String& brief, std::function<void (Reponse)> callback) = 0;
};
