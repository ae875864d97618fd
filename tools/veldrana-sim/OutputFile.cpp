#include "OutputFile.h"

#include <algorithm>
#include <random>

#include "PrintableText.h"

#ifdef _WIN32
#include <windows.h>

#include "Utf16Text.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#endif

namespace veldrana_sim {

namespace {

std::string Message(const std::string& path, const std::string& reason) {
    return PrintableText(path) + ": " + reason;
}

// A name for a temporary file that no other run picks at the same moment.
std::string RandomSuffix() {
    static std::random_device source;
    static std::mt19937_64 numbers(source());
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix;
    for (int i = 0; i < 8; ++i) {
        suffix += kLetters[numbers() % (sizeof kLetters - 1)];
    }
    return suffix;
}

#ifdef _WIN32

// wchar_t is UTF-16 on Windows.
std::wstring Wide(const std::string& text) {
    const std::u16string wide = utf16_text::FromUtf8(text);
    return {wide.begin(), wide.end()};
}

std::string Reason(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = "error " + std::to_string(code);
    if (length > 0) {
        reason = utf16_text::ToUtf8(std::u16string(text, text + length));
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                                   reason.back() == ' ' || reason.back() == '.')) {
            reason.pop_back();
        }
    }
    LocalFree(text);
    return reason;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// A device or a pipe (NUL, CON, \\.\pipe\...) as an open handle, written straight through;
// INVALID_HANDLE_VALUE for a file on disk or a path that opens as nothing.
HANDLE OpenDevice(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE && GetFileType(file) == FILE_TYPE_DISK) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A new temporary file beside `path`; INVALID_HANDLE_VALUE with the reason in `error`.
HANDLE CreateTemporary(const std::wstring& path, std::wstring& temporary, DWORD& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "." + a string.
        const std::string suffix = RandomSuffix();
        temporary = path;
        temporary += L'.';
        temporary.append(suffix.begin(), suffix.end());
        temporary += L".tmp";
        HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            error = GetLastError();
            return file;
        }
    }
    error = ERROR_FILE_EXISTS;
    return INVALID_HANDLE_VALUE;
}

// The temporary file for `path`, unless a folder is in the way; else INVALID_HANDLE_VALUE with
// the message in `message`.
HANDLE CreateTemporaryBeside(const std::string& path, const std::wstring& wide,
                             std::wstring& temporary, std::string& message) {
    if (IsFolder(wide)) {
        message = Message(path, "Is a directory");
        return INVALID_HANDLE_VALUE;
    }
    DWORD error = 0;
    HANDLE file = CreateTemporary(wide, temporary, error);
    if (file == INVALID_HANDLE_VALUE) {
        message = Message(path, Reason(error));
    }
    return file;
}

}  // namespace

std::string WriteOutputFile(const std::string& path, std::string_view bytes) {
    const std::wstring wide = Wide(path);
    if (HANDLE device = OpenDevice(wide); device != INVALID_HANDLE_VALUE) {
        const bool written = WriteAll(device, bytes);
        const DWORD error = GetLastError();
        CloseHandle(device);
        return written ? std::string() : Message(path, Reason(error));
    }
    std::wstring temporary;
    std::string message;
    HANDLE file = CreateTemporaryBeside(path, wide, temporary, message);
    if (file == INVALID_HANDLE_VALUE) {
        return message;
    }
    DWORD error = 0;
    bool done = WriteAll(file, bytes) && FlushFileBuffers(file);
    error = GetLastError();
    done = CloseHandle(file) && done;
    if (done && !MoveFileExW(temporary.c_str(), wide.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
        done = false;
    }
    if (!done) {
        DeleteFileW(temporary.c_str());
        return Message(path, Reason(error));
    }
    return {};
}

std::string CheckOutputFile(const std::string& path) {
    const std::wstring wide = Wide(path);
    if (HANDLE device = OpenDevice(wide); device != INVALID_HANDLE_VALUE) {
        CloseHandle(device);
        return {};
    }
    std::wstring temporary;
    std::string message;
    HANDLE file = CreateTemporaryBeside(path, wide, temporary, message);
    if (file == INVALID_HANDLE_VALUE) {
        return message;
    }
    CloseHandle(file);
    DeleteFileW(temporary.c_str());
    return {};
}

#else  // POSIX

std::string Reason(int error) {
    return std::strerror(error);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where the bytes for `path` go: a regular file to replace (or a new one to create) at
// `file`, or something else to write straight through.
struct Target {
    enum class Kind { Replace, Create, Through } kind = Kind::Create;
    std::string file;
    mode_t mode = 0;  // Replace: the permissions to keep
};

// A path that names nothing yet may be a symbolic link to a file still to be made: the file
// is made where the last link points.
bool FollowDanglingLinks(std::string& path, int& error) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return true;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t length = readlink(path.c_str(), link.data(), link.size());
        if (length < 0) {
            error = errno;
            return false;
        }
        link.resize(static_cast<std::size_t>(length));
        path = link.starts_with('/') ? link : FolderOf(path) + "/" + link;
    }
    error = ELOOP;
    return false;
}

bool Locate(const std::string& path, Target& target, int& error) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            error = errno;
            return false;
        }
        target.kind = Target::Kind::Create;
        target.file = path;
        return FollowDanglingLinks(target.file, error);
    }
    if (S_ISDIR(status.st_mode)) {
        error = EISDIR;
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        target.kind = Target::Kind::Through;
        target.file = path;
        return true;
    }
    // The file itself, wherever links lead, so that the rename replaces it and not a link.
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) {
        error = errno;
        return false;
    }
    target.file = real;
    std::free(real);
    struct stat found {};
    if (stat(target.file.c_str(), &found) != 0 || found.st_dev != status.st_dev ||
        found.st_ino != status.st_ino) {
        error = ENOENT;  // the file has no name of its own any more
        return false;
    }
    target.kind = Target::Kind::Replace;
    target.mode = status.st_mode & 07777;
    return true;
}

// A new file beside `file`, made with the permissions a new file gets; -1 with `error` set.
int CreateTemporary(const std::string& file, std::string& temporary, int& error) {
    const auto slash = file.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : file.substr(0, slash + 1);
    // Short enough for any file-name limit, hidden, and named after the file it will become.
    const std::string name = file.substr(slash == std::string::npos ? 0 : slash + 1, 64);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder + "." + name + "." + RandomSuffix() + ".tmp";
        const int fd =
            open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST) {
            error = errno;
            return fd;
        }
    }
    error = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t written =
            write(fd, bytes.data(), std::min<std::size_t>(bytes.size(), 1u << 30));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            error = written < 0 ? errno : EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool WriteThrough(const std::string& file, std::string_view bytes, int& error) {
    // No O_CREAT and no O_TRUNC: the thing at the path stays what it is.
    const int fd = open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return false;
    }
    const bool written = WriteAll(fd, bytes, error);
    if (close(fd) != 0 && written && errno != EINTR) {
        error = errno;
        return false;
    }
    return written;
}

bool Replace(const Target& target, std::string_view bytes, int& error) {
    std::string temporary;
    const int fd = CreateTemporary(target.file, temporary, error);
    if (fd < 0) {
        return false;
    }
    bool done = WriteAll(fd, bytes, error);
    if (done && target.kind == Target::Kind::Replace && fchmod(fd, target.mode) != 0) {
        error = errno;
        done = false;
    }
    if (done && fsync(fd) != 0) {
        error = errno;
        done = false;
    }
    if (close(fd) != 0 && done) {
        error = errno;
        done = false;
    }
    if (done && rename(temporary.c_str(), target.file.c_str()) != 0) {
        error = errno;
        done = false;
    }
    if (!done) {
        unlink(temporary.c_str());
        return false;
    }
    // The rename itself lasts once the folder is on disk; a folder that cannot be synced
    // (some file systems refuse) has still taken the file.
    const int folder = open(FolderOf(target.file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

}  // namespace

std::string WriteOutputFile(const std::string& path, std::string_view bytes) {
    Target target;
    int error = 0;
    const bool written =
        Locate(path, target, error) &&
        (target.kind == Target::Kind::Through ? WriteThrough(target.file, bytes, error)
                                              : Replace(target, bytes, error));
    return written ? std::string() : Message(path, Reason(error));
}

std::string CheckOutputFile(const std::string& path) {
    Target target;
    int error = 0;
    if (!Locate(path, target, error)) {
        return Message(path, Reason(error));
    }
    if (target.kind == Target::Kind::Through) {
        return access(target.file.c_str(), W_OK) == 0 ? std::string()
                                                      : Message(path, Reason(errno));
    }
    std::string temporary;
    const int fd = CreateTemporary(target.file, temporary, error);
    if (fd < 0) {
        return Message(path, Reason(error));
    }
    close(fd);
    unlink(temporary.c_str());
    return {};
}

#endif

}  // namespace veldrana_sim
