// The whole-instrument document of a processor with every block set (without banks, samples or
// tables, so that only the document's own work is timed): createStateXml with its text, then the
// guarded parse and applyStateXml on a second prepared processor. Counters: bytes of text, ms.
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"
#include "bench/StateBenchRig.h"
#include "instrument/document/DocumentSide.h"
#include <benchmark/benchmark.h>

namespace
{
using statebench::Rig;

void BM_StateDocumentWrite (benchmark::State& state)
{
    Rig rig;
    const DocumentSide source (*rig.source);
    size_t bytes = 0;
    for (auto _ : state)
    {
        const auto text = XmlLecture::toText (*source.createStateXml ("Bench"));
        bytes = text.getNumBytesAsUTF8();
        benchmark::DoNotOptimize (text.getCharPointer().getAddress());
    }
    state.counters["bytes"] = (double) bytes;
}

void BM_StateDocumentParseApply (benchmark::State& state)
{
    Rig rig;
    const auto text = DocumentSide (*rig.source).createStateXml ("Bench")->toString();
    const DocumentSide target (*rig.target);
    for (auto _ : state)
    {
        const auto doc = XmlLecture::parse (text);
        target.applyStateXml (*doc);
    }
    state.counters["bytes"] = (double) text.getNumBytesAsUTF8();
}
} // namespace

BENCHMARK (BM_StateDocumentWrite)->Unit (benchmark::kMillisecond)->Iterations (20);
BENCHMARK (BM_StateDocumentParseApply)->Unit (benchmark::kMillisecond)->Iterations (20);
