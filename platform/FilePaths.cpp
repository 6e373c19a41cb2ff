#include "platform/FilePaths.h"

#include <cerrno>
#include <climits>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

String ExtractFilePath(const String& fileName) {
    size_t slash = fileName.rfind(PathDelim);
    return slash == String::npos ? String() : fileName.substr(0, slash + 1);
}

// The delimiter stays when it is the root or follows another one.
String ExtractFileDir(const String& fileName) {
    size_t slash = fileName.rfind(PathDelim);
    if (slash == String::npos)
        return String();
    if (slash > 0 && fileName[slash - 1] != PathDelim)
        return fileName.substr(0, slash);
    return fileName.substr(0, slash + 1);
}

String ExtractFileName(const String& fileName) {
    size_t slash = fileName.rfind(PathDelim);
    return slash == String::npos ? fileName : fileName.substr(slash + 1);
}

namespace {
// Where the extension starts, or npos: the last dot after the last delimiter.
size_t ExtensionStart(const String& fileName) {
    size_t mark = fileName.find_last_of(String(".") + PathDelim);
    return mark != String::npos && fileName[mark] == '.' ? mark : String::npos;
}
} // namespace

String ExtractFileExt(const String& fileName) {
    size_t dot = ExtensionStart(fileName);
    return dot == String::npos ? String() : fileName.substr(dot);
}

String ChangeFileExt(const String& fileName, const String& extension) {
    return fileName.substr(0, ExtensionStart(fileName)) + extension;
}

// Resolves "." and ".." by the text alone, as the framework does; symbolic links stay.
String ExpandFileName(const String& fileName) {
    if (fileName.empty())
        return String();
    String path = fileName[0] == PathDelim
                      ? fileName
                      : IncludeTrailingPathDelimiter(GetCurrentDir()) + fileName;
    std::vector<String> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = std::min(path.find(PathDelim, start), path.size());
        String part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    String result;
    for (const String& part : parts)
        result += PathDelim + part;
    if (result.empty())
        return String(1, PathDelim);
    if (fileName.back() == PathDelim)
        result += PathDelim;
    return result;
}

namespace {

// The system's own limit on the links one name may pass through; a loop stops there.
constexpr int MaxFollowedLinks = 40;

// The parts of a path pushed so that the first part is taken first (it is on the top).
void PushPathParts(const String& path, std::vector<String>& pending) {
    std::vector<String> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = std::min(path.find(PathDelim, start), path.size());
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    pending.insert(pending.end(), parts.rbegin(), parts.rend());
}

} // namespace

String ResolvedFileName(const String& fileName) {
    if (fileName.empty())
        return String();
    std::vector<String> pending;
    PushPathParts(fileName[0] == PathDelim
                      ? fileName
                      : IncludeTrailingPathDelimiter(GetCurrentDir()) + fileName,
                  pending);
    String resolved; // empty for the root
    int links = 0;
    while (!pending.empty()) {
        const String part = pending.back();
        pending.pop_back();
        if (part == ".")
            continue;
        if (part == "..") {
            resolved.erase(std::min(resolved.size(), resolved.rfind(PathDelim)));
            continue;
        }
        const String next = resolved + PathDelim + part;
        std::error_code error;
        const fs::path target =
            links < MaxFollowedLinks && fs::is_symlink(fs::symlink_status(next, error))
                ? fs::read_symlink(next, error)
                : fs::path();
        if (target.empty()) {
            resolved = next;
            continue;
        }
        ++links;
        if (target.is_absolute())
            resolved.clear();
        PushPathParts(target.string(), pending);
    }
    return resolved.empty() ? String(1, PathDelim) : resolved;
}

String IncludeTrailingPathDelimiter(const String& dir) {
    return !dir.empty() && dir.back() == PathDelim ? dir : dir + PathDelim;
}

// The root keeps its delimiter: without it the path would name the current folder instead.
String ExcludeTrailingPathDelimiter(const String& dir) {
    if (dir.size() > 1 && dir.back() == PathDelim)
        return dir.substr(0, dir.size() - 1);
    return dir;
}

String GetCurrentDir() {
    std::error_code error;
    fs::path current = fs::current_path(error);
    return error ? String() : current.string();
}

bool SetCurrentDir(const String& dir) {
    return ::chdir(dir.c_str()) == 0;
}
