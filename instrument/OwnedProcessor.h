#pragma once
#include <memory>

class OndavellProcessor;
namespace juce { class AudioProcessor; }

/** How a processor is built: the application's own (`live`), or a private one for an offline
    rendering (`privateRender`); see OndavellProcessor's constructor for what each does. */
enum class ProcessorMode { live, privateRender };

/** A processor built and owned by a file that does not need the processor's declaration: the
    shell, the tools, the benchmarks and the tests. Its members are reached through the views of
    instrument/ (SoundEngines, MixerValues, EditingSide, PerformanceSide, DriverSide,
    document/DocumentSide ...), the framework's calls (prepare, process, state, editor) through
    audioProcessor(). Thread: as the processor's. */
class OwnedProcessor
{
public:
    explicit OwnedProcessor (ProcessorMode mode = ProcessorMode::live);
    ~OwnedProcessor();
    OwnedProcessor (OwnedProcessor&&) noexcept = default;
    OwnedProcessor& operator= (OwnedProcessor&&) noexcept = default;

    OndavellProcessor& operator*() const noexcept { return *processor; }
    OndavellProcessor* get() const noexcept { return processor.get(); }
    /** Hands the processor over to a new owner (the framework's wrapper deletes it); empty after. */
    juce::AudioProcessor* release() noexcept;

private:
    struct Delete { void operator() (OndavellProcessor*) const noexcept; };
    std::unique_ptr<OndavellProcessor, Delete> processor;
};

/** The framework's face of `processor`: prepareToPlay, processBlock, releaseResources, the state
    calls and createEditor. */
juce::AudioProcessor& audioProcessor (OndavellProcessor& processor) noexcept;
const juce::AudioProcessor& audioProcessor (const OndavellProcessor& processor) noexcept;

/** The other way round: the instrument's processor behind a framework processor that the shell's
    holder or a batch run owns as a `juce::AudioProcessor` (made by the shell's factory), or null
    when `processor` is null or of another kind. */
OndavellProcessor* ondavellProcessor (juce::AudioProcessor* processor) noexcept;
