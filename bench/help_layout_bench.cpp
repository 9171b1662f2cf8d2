// Reading the program's help file, and laying out a topic with real fonts,
// as every resize of the help window does: the program's longest topic, and
// a 1 MB topic of one paragraph that a damaged or hostile file could hold.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/base/surface.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface_dc.h"
#include "platform/help/help_document.h"
#include "platform/help/help_fonts.h"
#include "platform/help/help_layout.h"
#include "platform/resources/resources.h"

// Declared at global scope on purpose: inside the unnamed namespace it would name a different
// function, local to this source, and the call would not link.
void RegisterTunnelixResources();

namespace {

using namespace win;

constexpr int kPaneWidth = 480;

// The resources are registered before the lookup, which searches by name. A missing help text
// gives an empty string, not an error.
std::string ProgramHelpText() {
    RegisterTunnelixResources();
    std::size_t length = 0;
    const char* text = res::FindResourceTextByName("HELP", "tunnelix.hlp", &length);
    return text != nullptr ? std::string(text, length) : std::string();
}

// Counts the text held in the parsed spans, not the raw source, so the layout rates differ in
// basis from the parse rate, which uses the size of the source text.
std::size_t TextBytes(const help::Topic& topic) {
    std::size_t bytes = 0;
    for (const help::Block& block : topic.blocks) {
        for (const help::Span& span : block.spans)
            bytes += span.text.size();
    }
    return bytes;
}

// Ending the DC in the destructor's body comes before the members are destroyed, so the fonts and
// the surface both outlive it.
struct MeasuringDc {
    Surface surface{kPaneWidth, 16, 0xFFFFFF};
    HDC dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, RECT{0, 0, kPaneWidth, 16});
    help::FontSet fonts;
    ~MeasuringDc() { gdi::DestroySurfaceDC(dc); }
};

// The DC, font set and measure are made once before the loop, so a pass times only LayOut and the
// freeing of its result. The line count is that of the last pass.
void LayOutRepeatedly(benchmark::State& state, const help::Topic& topic) {
    MeasuringDc m;
    help::DcMeasure measure(m.dc, m.fonts);
    std::size_t lines = 0;
    for (auto _ : state) {
        const help::Layout layout = help::LayOut(topic, kPaneWidth, measure);
        lines = layout.lines.size();
        benchmark::DoNotOptimize(layout.height);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TextBytes(topic)));
}

void BM_ParseProgramHelpFile(benchmark::State& state) {
    const std::string text = ProgramHelpText();
    for (auto _ : state) {
        const help::Document doc = help::ParseDocument(text);
        benchmark::DoNotOptimize(doc.topics.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseProgramHelpFile);

void BM_LayOutLongestProgramTopic(benchmark::State& state) {
    const help::Document doc = help::ParseDocument(ProgramHelpText());
    help::Topic longest;
    for (const help::Topic& topic : doc.topics) {
        // Only a strictly longer topic replaces the current one, so the first wins a tie, and a
        // document without topics leaves an empty one to lay out.
        if (TextBytes(topic) > TextBytes(longest))
            longest = topic;
    }
    LayOutRepeatedly(state, longest);
}
BENCHMARK(BM_LayOutLongestProgramTopic)->Unit(benchmark::kMicrosecond);

void BM_LayOutOneMegabyteParagraph(benchmark::State& state) {
    std::string text;
    // The sentence is 64 bytes, so 16,384 copies reach exactly 1,048,576 bytes. It has no line
    // break, which keeps the whole text one paragraph.
    while (text.size() < (1u << 20))
        text += "Gopher menus lead to documents, searches and [[7|phone books]]. ";
    const help::Document doc = help::ParseDocument("@topic 1 Big\n" + text + "\n");
    // The @topic line gives the document the topic that front() needs.
    LayOutRepeatedly(state, doc.topics.front());
}
BENCHMARK(BM_LayOutOneMegabyteParagraph)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
