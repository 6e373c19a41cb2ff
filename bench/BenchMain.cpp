/*
 * Gives every benchmark program one frame: RunBenchmarks points the registry, home and temporary
 * folder at a sandbox named by the process id, starts the application offscreen with the test
 * hooks and setUp, runs the selected benchmarks, then removes the sandbox; the helpers build large
 * pages, read folders from the environment and flush writes.
 */
#include "BenchMain.h"

#include "platform/FilePaths.h"
#include "platform/Forms.h"
#include "platform/SHDocVw.h"
#include "platform/TestHooks.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

String RepeatedPage(const String& head, const String& section, const String& tail, size_t size) {
    String page = head;
    // The loop overshoots size by less than one section, so this is the final length: size 100 and
    // a 30-byte section give 120 bytes plus tail.
    page.reserve(size + section.size() + tail.size());
    while (page.size() < size)
        page += section;
    return page + tail;
}

std::vector<String> FoldersNamedBy(benchmark::State& state,
                                   std::initializer_list<const char*> variables) {
    std::vector<String> folders;
    String names;
    for (const char* variable : variables) {
        const char* folder = std::getenv(variable);
        if (folder && *folder)
            folders.push_back(IncludeTrailingPathDelimiter(folder));
        names += String(names.empty() ? "" : ", ") + variable;
    }
    // A partial set counts as none, and the error lists every variable.
    if (folders.size() == variables.size())
        return folders;
    state.SkipWithError((names + ": a folder is not named").c_str());
    return {};
}

void FlushToDisk() {
    ::sync();
}

int RunBenchmarks(int argc, char** argv, const std::function<void()>& setUp) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    PrepareBrowserEngine();
    const std::filesystem::path sandbox =
        std::filesystem::temp_directory_path() / ("quiltmarker-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(sandbox / "tmp");
    setenv("QUILTMARKER_REGISTRY", (sandbox / "registry.reg").c_str(), 1);
    setenv("QUILTMARKER_HOME", (sandbox / "home").c_str(), 1);
    setenv("TMPDIR", (sandbox / "tmp").c_str(), 1);
    Application->Initialize(argc, argv);
    TestHooks::Install();
    if (setUp)
        setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(sandbox);
    return 0;
}
