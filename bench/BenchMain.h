#pragma once
// The main of every benchmark program: offscreen Qt, a registry, program folder and temporary
// folder of its own that are removed afterwards, the test hooks in place of every prompt; setUp
// runs before the benchmarks.

#include "platform/SysUtils.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace benchmark {
class State;
}

// head, then section as often as it takes to reach size bytes, then tail: a page as large as a
// benchmark needs, built from realistic HTML.
String RepeatedPage(const String& head, const String& section, const String& tail, size_t size);

// The folders the environment variables name (a compare script hands a benchmark the folders
// it hands the peer), each with its trailing delimiter; when one is not set, none, and the
// benchmark is skipped with an error that names the variables.
std::vector<String> FoldersNamedBy(benchmark::State& state,
                                   std::initializer_list<const char*> variables);

// Every written byte on disk, as the peer that a compare script times beside the program is
// followed by sync: the end of a command that writes files.
void FlushToDisk();

int RunBenchmarks(int argc, char** argv, const std::function<void()>& setUp = {});
