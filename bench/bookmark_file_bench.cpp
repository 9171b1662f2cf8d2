// Saving and loading a bookmark file of 1,000 bookmarks, as start-up, close
// and every AddBookmark do. "replaces" counts how often a save replaced the file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/kernel/file_replace.h"
#include "platform/kernel/profile_cache.h"
#include "shell/bookmarks.h"
#include "shell/settings.h"

namespace {

constexpr int kBookmarks = 1000;

// A private configuration directory for the whole run, removed at exit.
struct BenchHome {
    BenchHome() {
        std::string pattern =
            std::filesystem::temp_directory_path().string() + "/tunnelix-bench-XXXXXX";
        path = mkdtemp(pattern.data()) ? pattern : std::string();
        setenv("XDG_CONFIG_HOME", path.c_str(), 1);
        setenv("XDG_DOWNLOAD_DIR", (path + "/downloads").c_str(), 1);
    }
    ~BenchHome() {
        win::kernel::DiscardProfileCache();
        std::filesystem::remove_all(path);
    }
    std::string bookmarkFile() const { return path + "/tunnelix/" + kBookmarkFile; }
    std::string path;
};

BenchHome& Home() {
    static BenchHome home;
    return home;
}

void FillBookmarks() {
    ReleaseBookmarks();
    Shell.BookmarkList = NewGopherItem(-1);
    GopherItem* last = Shell.BookmarkList;
    for (int i = 0; i < kBookmarks; ++i) {
        GopherItem* item = NewGopherItem(i);
        item->type = i % 3 ? '1' : '0';
        std::string n = std::to_string(i);
        item->setStrings("Bookmark number " + n + " on a typical gopher hole",
                         "/users/someone/phlog/2026/entry-" + n + ".txt",
                         "gopher" + n + ".example.org");
        item->port = 70;
        item->previous = last;
        last->next = item;
        last = item;
    }
    Shell.BookmarkCount = kBookmarks;
}

int CountReplaces(win::kernel::ReplaceStep step, void* context) {
    if (step == win::kernel::ReplaceStep::Rename)
        ++*static_cast<long*>(context);
    return 0;
}

// The first save: every key is new and the file does not exist yet.
void BM_SaveNewBookmarkFile(benchmark::State& state) {
    FillBookmarks();
    long replaces = 0;
    win::kernel::SetReplaceFaultHook(CountReplaces, &replaces);
    for (auto _ : state) {
        state.PauseTiming();
        win::kernel::DiscardProfileCache();
        std::filesystem::remove(Home().bookmarkFile());
        state.ResumeTiming();
        SaveBookmarks();
    }
    win::kernel::SetReplaceFaultHook(nullptr, nullptr);
    state.counters["replaces"] =
        static_cast<double>(replaces) / static_cast<double>(state.iterations());
    ReleaseBookmarks();
}
BENCHMARK(BM_SaveNewBookmarkFile)->Unit(benchmark::kMillisecond);

// A later save with one bookmark changed, as after an edit or an add.
void BM_SaveChangedBookmarkFile(benchmark::State& state) {
    FillBookmarks();
    SaveBookmarks();
    long replaces = 0;
    win::kernel::SetReplaceFaultHook(CountReplaces, &replaces);
    bool flip = false;
    for (auto _ : state) {
        Shell.BookmarkList->next->setDisplay((flip = !flip) ? "Renamed" : "Renamed again");
        SaveBookmarks();
    }
    win::kernel::SetReplaceFaultHook(nullptr, nullptr);
    state.counters["replaces"] =
        static_cast<double>(replaces) / static_cast<double>(state.iterations());
    ReleaseBookmarks();
}
BENCHMARK(BM_SaveChangedBookmarkFile)->Unit(benchmark::kMillisecond);

// Start-up: the file is read from disk and the list built.
void BM_LoadBookmarkFile(benchmark::State& state) {
    FillBookmarks();
    SaveBookmarks();
    for (auto _ : state) {
        win::kernel::DiscardProfileCache();
        LoadBookmarks();
        benchmark::DoNotOptimize(Shell.BookmarkCount);
    }
    if (Shell.BookmarkCount != kBookmarks)
        state.SkipWithError("bookmarks lost");
    ReleaseBookmarks();
}
BENCHMARK(BM_LoadBookmarkFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Home();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
