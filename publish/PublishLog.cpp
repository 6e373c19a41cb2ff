#include "publish/PublishLog.h"

#include "platform/FileUtils.h"
#include "platform/WriteGate.h"

String PublishLogFile() {
    return ProgramFolder() + "Published.txt";
}

String PublishLogBlock(TDateTime when, const std::vector<String>& files,
                       const std::vector<String>& folders) {
    String block(31, '=');
    block += "\r\n" + FormatDateTime("ddd d mmmm yyyy   hh:nn:ss", when) + "\r\n";
    for (const String& file : files)
        block += "      " + file + "\r\n";
    block += "Published to:\r\n";
    for (const String& folder : folders)
        block += "      " + ExtractFileName(folder) + "\r\n";
    return block;
}

// The log is written whole through a temporary file, so a failed write leaves the old log; it is
// written again only as it was read, so what another program added meanwhile is never lost.
void AppendToPublishLog(const String& block) {
    UpdateFile(PublishLogFile(), [&block](String log) {
        if (!log.empty() && log.back() != '\n')
            log += "\r\n";
        return log + block;
    });
}
