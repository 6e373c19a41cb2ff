// One page published from file to file as the publisher publishes it, by a program of its own, so
// that the whole run, start-up included, can be timed against another minifier
// (bench/compare-minifier.sh). The replace codes come from the registry; the steps are those of
// a run with comments, blank lines and compaction on and the publisher's upper-case tags; the
// copy goes into the folder under the name the publisher gives it.
//   publish_page PAGE FOLDER

#include "platform/FileUtils.h"
#include "publish/PublishSteps.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: publish_page PAGE FOLDER\n");
        return 2;
    }
    TPublishSettings settings;
    settings.RemoveComments = true;
    settings.RemoveBlankLines = true;
    settings.Compact = true;
    TExpansionContext context;
    context.SourcePath = argv[1];
    context.DestinationKey = LowerCase(argv[2]);
    try {
        context.ReplaceCodes = ReadReplaceCodes();
        String page = ReadAsCrLfLines(argv[1]);
        String published = PublishPageText(std::move(page), settings, context);
        const String output =
            IncludeTrailingPathDelimiter(argv[2]) + ExtractFileName(LowerCase(context.SourcePath));
        WriteProgramFile(output, JoinAsCrLfLines(std::move(published)));
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().c_str());
        return 1;
    }
    return 0;
}
