#pragma once
// Every place in the program's sources that writes, replaces, renames or deletes a file, found
// from the sources themselves, so that a new writer cannot be left out of the table that drives
// every writer. A place is a function of a unit ("site/DownloadEstimate.cpp" and
// "TDownloadEstimate::CheckDownloadSpeed1Click"), or a variable outside any function whose
// initializer writes (a lambda kept at namespace scope, named by the variable): it survives edits
// that move lines, and a function that writes in several ways is one place, whose row drives all
// of them.

#include "platform/SysUtils.h"

#include <cctype>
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
inline const char* const WritingUnits[] = {
    "platform/WriteGate.cpp", "platform/WriteGateCopies.cpp", "platform/FileUtils.cpp",
    "platform/FileUtilsWrites.cpp", "platform/ShellApi.cpp", "platform/HeldFolder.cpp",
    "platform/Classes.cpp"};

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
// program's own writers above the system and every way the system, the standard library and Qt
// have to write, make, remove, rename, link or copy a file or folder or to change its times,
// mode, owner or attributes.
inline const std::regex& WritingCall() {
    static const std::regex call = [] {
        String words = "(?:Write|Delete|Rename|Copy)ProgramFile|SaveTo\\w*File|"
                       "(?:Force|Create|Remove)ProgramFolders?|FileSetTimes|T\\w*Batch|"
                       "SHFileOperation|DeleteTempFilesOfEndedRuns|DeleteProcessFileOfEndedRun|"
                       "UpdateFile|Get(?:Process)?TempFileName|CreateTempFolder|"
                       // The calls that act in a held folder (platform/HeldFolder.h).
                       "RenameIn|RemoveIn|CopyIn|CreateFileIn";
        for (const String& gate : GateFunctions())
            words += "|" + gate;
        const String system =
            // The standard library's files and folders.
            R"(|\b(?:std::)?filesystem::(?:rename|remove\w*|copy\w*|create_\w+|permissions)"
            R"(|last_write_time|resize_file)\b)"
            R"(|\bfs::(?:rename|remove\w*|copy\w*|create_\w+|permissions|last_write_time)"
            R"(|resize_file)\b)"
            R"(|\bstd::(?:w?o?fstream|basic_o?fstream|ios(?:_base)?::(?:out|app|trunc))\b)"
            R"(|\b(?:f|fre|fd)open\b|\bcreat\(|\bmk[sd]temp\w*\(|\btmpfile\()"
            // The system's calls: the short names only as ::name(, since objects and the standard
            // algorithms have their own of those names; the others however they are called (a
            // folder object's mkdir too).
            R"(|(?:^|[^\w:])::(?:write|link|symlink|truncate|unlink|rename|remove)\s*\()"
            R"(|(?:^|\W)(?:writev|pwritev?2?|linkat|symlinkat|ftruncate|unlinkat)"
            R"(|renameat2?|mkdir(?:at)?|rmdir|mknod(?:at)?|mkfifo(?:at)?|f?chmod(?:at)?)"
            R"(|[fl]?chown(?:at)?|utimes|utime|utimensat|futimens|futimes|lutimes)"
            R"(|[fl]?setxattr|[fl]?removexattr|copy_file_range|sendfile|fallocate)"
            R"(|posix_fallocate)\s*\()"
            R"(|\b(?:O_CREAT|O_WRONLY|O_RDWR|O_TRUNC|O_APPEND|O_TMPFILE|fmCreate|fmOpenWrite)"
            R"(|fmOpenReadWrite)\b)"
            // Qt's.
            R"(|\bQSaveFile\b|\bQTemporaryFile\b|\bQLockFile\b)"
            R"(|\bQFile::(?:remove|rename|copy|link|setPermissions|resize|moveToTrash)\b)"
            R"(|\bQIODevice::(?:WriteOnly|ReadWrite|Append|Truncate|NewOnly)\b)"
            R"(|\b(?:mkpath|rmpath|removeRecursively|setFileTime|setPermissions|moveToTrash)\b)"
            R"(|\bQDir::(?:mkdir|rmdir|rename|remove)\b|\bsetOutputFileName\b)";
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
// class, a namespace, a variable outside any function whose initializer it is (a lambda kept at
// namespace scope, a table of them), or nothing (a control statement's block, a nested brace).
struct TBlock {
    enum TKind { Namespace, Class, Function, Variable, Other } Kind = Other;
    String Name;
};

inline bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Where a declaration's name ends in its head: at the parenthesis that opens a function's
// parameters or at the "=" of a variable's initializer, whichever comes first outside a
// template's arguments ("std::function<void()> Handler(", "std::function<void()> All ="); an
// operator's symbol is passed over. npos when there is neither (a variable initialised with
// braces).
inline size_t DeclaratorEnd(const String& head) {
    int angles = 0;
    for (size_t i = 0; i < head.size(); ++i) {
        if (head.compare(i, 8, "operator") == 0 && (i == 0 || !IsNameChar(head[i - 1]))) {
            const size_t symbol = head.find_first_not_of(" \t\r\n", i + 8);
            const bool call = symbol != String::npos && head.compare(symbol, 2, "()") == 0;
            return symbol == String::npos ? symbol : head.find('(', symbol + (call ? 2 : 0));
        }
        const char c = head[i];
        if (c == '<')
            ++angles;
        else if (c == '>' && angles > 0 && head[i - 1] != '-')
            --angles;
        else if ((c == '(' || c == '=') && angles == 0)
            return i;
    }
    return String::npos;
}

inline TBlock BlockOf(const String& head) {
    static const std::regex space(R"(\b(?:namespace|extern\s*"")(?:\s+[\w:]+)?\s*$)");
    // A type without a name too ("enum : int {"): its enumerators are no variables.
    static const std::regex type(R"(\b(?:class|struct|union|enum)\b(?:\s+class\b)?\s*(\w*)[^(]*$)");
    static const std::regex function(R"(((?:~?\w+::)*(?:operator\s*\S+|~?\w+))\s*\($)");
    // A variable's name, an array's bounds aside.
    static const std::regex variable(R"(((?:\w+::)*\w+)\s*(?:\[\w*\]\s*)*$)");
    if (std::regex_search(head, space))
        return {TBlock::Namespace, ""};
    std::smatch match;
    if (std::regex_search(head, match, type))
        return {TBlock::Class, match[1]};
    const size_t end = DeclaratorEnd(head);
    const String declarator = head.substr(0, end == String::npos ? end : end + 1);
    if (end != String::npos && head[end] == '(')
        return std::regex_search(declarator, match, function) ? TBlock{TBlock::Function, match[1]}
                                                              : TBlock{};
    const String name = head.substr(0, end);
    if (std::regex_search(name, match, variable))
        return {TBlock::Variable, match[1]};
    return {};
}

// Where a constructor's initialisers start in its head (at the ":" after its parameters), or
// npos when there are none.
inline size_t InitialisersOf(const String& head) {
    size_t at = DeclaratorEnd(head);
    if (at == String::npos || head[at] != '(')
        return String::npos;
    for (int depth = 0; at < head.size(); ++at) {
        depth += head[at] == '(' ? 1 : head[at] == ')' ? -1 : 0;
        if (depth == 0)
            break;
    }
    for (++at; at < head.size(); ++at)
        if (head[at] == ':') {
            if (at + 1 < head.size() && head[at + 1] == ':')
                ++at;
            else
                return at;
        }
    return String::npos;
}

// A constructor's initialisers, followed brace by brace up to its body: a brace within an
// initialiser's parentheses, or right after a member's or a base's name, is the member's.
class TInitialisers {
public:
    // text: what stands before the next brace at the constructor's own level, since the last.
    void Before(const String& text) {
        for (char c : text)
            FParens += c == '(' ? 1 : c == ')' ? -1 : 0;
        const size_t last = text.find_last_not_of(" \t\r\n");
        const bool afterName =
            last != String::npos && (IsNameChar(text[last]) || text[last] == '>');
        FOpen = FParens > 0 || afterName;
    }
    // Whether the brace just followed belongs to an initialiser, the body still to come.
    bool Open() const { return FOpen; }
    void Reset() {
        FParens = 0;
        FOpen = false;
    }

private:
    int FParens = 0;
    bool FOpen = false;
};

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
    TInitialisers initialisers;
    auto scopeName = [&](const String& name) {
        String qualified;
        for (const TBlock& block : open)
            if (block.Kind == TBlock::Class && !block.Name.empty())
                qualified += block.Name + "::";
        return qualified + name;
    };
    for (char c : code) {
        if (!function.empty())
            body += c;
        if (c == '{') {
            if (function.empty()) {
                TBlock block = BlockOf(head);
                if (block.Kind == TBlock::Function || block.Kind == TBlock::Variable) {
                    function = scopeName(block.Name);
                    functionDepth = open.size();
                    body = "{";
                    initialisers.Reset();
                    if (const size_t start = InitialisersOf(head); start != String::npos)
                        initialisers.Before(head.substr(start));
                }
                open.push_back(block);
            } else {
                if (initialisers.Open() && open.size() == functionDepth)
                    initialisers.Before(head);
                open.push_back({TBlock::Other, ""});
            }
            head.clear();
        } else if (c == '}') {
            if (!open.empty())
                open.pop_back();
            if (!function.empty() && open.size() == functionDepth && !initialisers.Open()) {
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

// A function that is itself one of the writers called (TStrings::SaveToProgramFile) defines the
// word, and its callers are the places.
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
