#pragma once
// Every place in the program's sources that writes, replaces, renames or deletes a file, found
// from the sources themselves, so that a new writer cannot be left out of the table that drives
// every writer. A place is a function of a unit ("site/DownloadEstimate.cpp" and
// "TDownloadEstimate::CheckDownloadSpeed1Click"): it survives edits that move lines, and a
// function that writes in several ways is one place, whose row drives all of them.

#include "platform/SysUtils.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace WriterPlaces {

namespace fs = std::filesystem;

// The folders whose sources are searched: the program's own, not its tests, benchmarks or the
// third party's code.
inline const char* const Folders[] = {"app",     "editor",  "tags",     "generators", "site",
                                      "publish", "widgets", "services", "platform"};

// The units that are the writing itself: the gate, the low-level atomic writer, the shell's
// file operations and the streams. What they write is what their callers ask for, so their
// callers are the places; their own tests are in tests/platform.
inline const char* const WritingUnits[] = {"platform/WriteGate.cpp", "platform/FileUtils.cpp",
                                           "platform/ShellApi.cpp", "platform/Classes.cpp"};

inline String SourceText(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline fs::path SourceRoot() {
    return fs::path(QM_SOURCE_DATA).parent_path();
}

// The writing functions of the gate, as its header declares them (at the start of a line, outside
// its classes); the Check... functions only look.
inline std::vector<String> GateFunctions() {
    const String header = SourceText(SourceRoot() / "platform" / "WriteGate.h");
    const std::regex declaration(R"((?:^|\n)[A-Za-z_][\w:<>]*[ \t]+(\w+)\()");
    std::vector<String> names;
    for (std::sregex_iterator it(header.begin(), header.end(), declaration), end; it != end; ++it)
        if ((*it)[1].str().rfind("Check", 0) != 0)
            names.push_back((*it)[1]);
    return names;
}

// What a writer calls: the gate's functions, the batches that write several files at once, the
// low-level writers above the system and the system's own writes, renames and deletes (the
// standard library's and Qt's among them).
inline const std::regex& WritingCall() {
    static const std::regex call = [] {
        String words = "WriteFileAtomic|T\\w*Batch|SaveTo\\w*File|DeleteFile|RenameFile|"
                       "CopyFile|SHFileOperation|DeleteTempFilesOfEndedRuns|"
                       "DeleteProcessFileOfEndedRun|UpdateFile";
        for (const String& gate : GateFunctions())
            words += "|" + gate;
        const String system =
            R"(|fs::(?:rename|remove|remove_all|copy|copy_file|copy_symlink))"
            R"(|std::filesystem::(?:rename|remove|remove_all|copy\w*))"
            R"(|(?:^|[^\w:])::(?:unlink|unlinkat|rename|renameat2?|remove)\b)"
            R"(|std::ofstream|\bfopen|\bQSaveFile|QFile::(?:remove|rename|copy))"
            R"(|QIODevice::WriteOnly|setOutputFileName)"
            R"(|(?:^|[^\w:])::(?:write|link|symlink|truncate|ftruncate)\()"
            R"(|\b(?:O_CREAT|O_WRONLY|O_TRUNC|fmCreate|fmOpenWrite|fmOpenReadWrite)\b)";
        return std::regex(R"(\b(?:)" + words + R"()\b)" + system);
    }();
    return call;
}

// The source without its comments, string and character literals (kept as empty quotes), so
// that neither a brace nor a name in them is taken for code.
inline String CodeOnly(const String& source) {
    String code;
    code.reserve(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            while (i < source.size() && source[i] != '\n')
                ++i;
            code += '\n';
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            const size_t end = source.find("*/", i + 2);
            for (size_t j = i; j < std::min(end, source.size()); ++j)
                if (source[j] == '\n')
                    code += '\n';
            i = end == String::npos ? source.size() : end + 1;
        } else if (c == 'R' && i + 1 < source.size() && source[i + 1] == '"') {
            const size_t open = source.find('(', i);
            const String close = ")" + source.substr(i + 2, open - i - 2) + "\"";
            const size_t end = source.find(close, open);
            i = end == String::npos ? source.size() : end + close.size() - 1;
            code += "\"\"";
        } else if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < source.size() && source[j] != c)
                j += source[j] == '\\' ? 2 : 1;
            i = j;
            code += c;
            code += c;
        } else {
            code += c;
        }
    }
    return code;
}

// The name a block is opened under: a function ("TFoo::Bar", a lambda's enclosing one aside), a
// class, a namespace, or nothing (an initializer, a control statement's block).
struct TBlock {
    enum TKind { Namespace, Class, Function, Other } Kind = Other;
    String Name;
};

inline TBlock BlockOf(const String& head) {
    static const std::regex space(R"(^\s*(?:namespace|extern\s*"")\b)");
    static const std::regex type(R"(\b(?:class|struct|union|enum)\s+(?:class\s+)?(\w+)[^(]*$)");
    static const std::regex function(R"(((?:~?\w+::)*~?\w+|operator\s*\S+)\s*\($)");
    if (std::regex_search(head, space))
        return {TBlock::Namespace, ""};
    std::smatch match;
    if (std::regex_search(head, match, type))
        return {TBlock::Class, match[1]};
    // The function's name stands before the first parenthesis outside any other.
    const size_t open = head.find('(');
    if (open == String::npos || head.find('=') < open)
        return {TBlock::Other, ""};
    const String before = head.substr(0, open + 1);
    if (std::regex_search(before, match, function))
        return {TBlock::Function, match[1]};
    return {TBlock::Other, ""};
}

// The functions of one unit that call a writer, each with its class when it is defined inside
// one.
inline std::set<String> WritingFunctions(const String& source) {
    const String code = CodeOnly(source);
    std::set<String> found;
    std::vector<TBlock> open;
    String head;     // the text since the last statement or block, before a brace
    String function; // the outermost function the position is in
    size_t functionDepth = 0;
    String body; // the text of that function so far
    auto scopeName = [&](const String& name) {
        String qualified;
        for (const TBlock& block : open)
            if (block.Kind == TBlock::Class)
                qualified += block.Name + "::";
        return qualified + name;
    };
    for (char c : code) {
        if (!function.empty())
            body += c;
        if (c == '{') {
            if (function.empty()) {
                TBlock block = BlockOf(head);
                if (block.Kind == TBlock::Function) {
                    function = scopeName(block.Name);
                    functionDepth = open.size();
                    body = "{";
                }
                open.push_back(block);
            } else {
                open.push_back({TBlock::Other, ""});
            }
            head.clear();
        } else if (c == '}') {
            if (!open.empty())
                open.pop_back();
            if (!function.empty() && open.size() == functionDepth) {
                if (std::regex_search(body, WritingCall()))
                    found.insert(function);
                function.clear();
            }
            head.clear();
        } else if (c == ';') {
            head.clear();
        } else {
            head += c;
        }
    }
    return found;
}

inline bool IsWritingUnit(const String& unit) {
    for (const char* writing : WritingUnits)
        if (unit == writing)
            return true;
    return false;
}

// A function that is itself one of the writers called (TStrings::SaveToFile) defines the word,
// and its callers are the places.
inline bool DefinesAWriter(const String& function) {
    const size_t colon = function.rfind("::");
    return std::regex_match(colon == String::npos ? function : function.substr(colon + 2),
                            WritingCall());
}

// Every place, as "unit function".
inline std::set<String> FoundPlaces() {
    std::set<String> places;
    const fs::path root = SourceRoot();
    for (const char* folder : Folders)
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& path = entry.path();
            if (path.extension() != ".cpp" && path.extension() != ".h")
                continue;
            const String unit = fs::relative(path, root).generic_string();
            if (IsWritingUnit(unit))
                continue;
            for (const String& function : WritingFunctions(SourceText(path)))
                if (!DefinesAWriter(function))
                    places.insert(unit + " " + function);
        }
    return places;
}

} // namespace WriterPlaces
