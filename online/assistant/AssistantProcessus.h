#pragma once
#include "online/assistant/AssistantNommage.h"
#include <atomic>
#include <memory>
#include <thread>

/** The naming assistant as an outside command-line tool: found at the setting `assistantChemin`
    or at its usual places, run non-interactively with a fixed instruction text and an answer
    schema, its standard output read as JSON. A request runs on the object's own worker; at the
    time limit, or when the object is destroyed, the tool's whole process group is killed, and the
    destructor joins the worker. */
class AssistantProcessus final : public AssistantNommage
{
public:
    struct Options
    {
        /** Finds the tool's executable ("" when not installed). */
        std::function<juce::String()> trouver;
        int limitMs = 120000;
    };

    /** With the default lookup (the setting, then the four usual places) and a two-minute limit. */
    AssistantProcessus();
    explicit AssistantProcessus (Options);
    ~AssistantProcessus() override;

    bool installe() const override;
    Reponse demander (const juce::String& brief) override;
    void lancer (const juce::String& brief, std::function<void (Reponse)> callback) override;

    /** The fixed instruction text put before the brief (ends with "Brief:" and a line feed). */
    static const juce::String& instruction();
    /** The compact JSON schema of the answer. */
    static const juce::String& schema();
    /** The argument list of one request: the tool, its options and the prompt. The empty argument
        after "--tools" (no tools allowed) is kept. */
    static juce::StringArray arguments (const juce::String& tool, const juce::String& brief, bool modelOption);
    /** Reads the tool's standard output (and its standard error, shown only when the output holds
        no answer) into an answer; `modelRefused` is set when the tool refused the model option. */
    static Reponse lire (const juce::String& output, const juce::String& errors, bool modelOption, bool& modelRefused);

    static constexpr const char* notInstalled = "The naming assistant is not installed on this computer.";

private:
    Reponse demander (const juce::String& brief, bool modelOption);
    void finishWork();

    Options options;
    std::thread worker;
    std::atomic<bool> stop { false };
    /** Shared with the answers in flight to the message thread: false once this object is gone. */
    std::shared_ptr<std::atomic<bool>> vivant = std::make_shared<std::atomic<bool>> (true);

    JUCE_DECLARE_NON_COPYABLE (AssistantProcessus)
};
