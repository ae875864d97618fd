// Every file veldrana-sim writes, on Windows: through the system's wide-character calls.
#include "OutputFile.h"

#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "OutputFileParts.h"
#include "Utf16Text.h"

namespace veldrana_sim {

namespace {

// wchar_t is UTF-16 on Windows.
std::wstring Wide(const std::string& text) {
    const std::u16string wide = utf16_text::FromUtf8(text);
    return {wide.begin(), wide.end()};
}

// Not system error codes (bit 29 marks an application's own): what only this side can tell.
constexpr DWORD kNoReader = 0x20000001;    // a named pipe that took nothing for kReaderWait
constexpr DWORD kUnopenable = 0x20000002;  // a name that is listed but opens as nothing
constexpr DWORD kReaderWait = 5000;        // ms, as the POSIX side waits for a reader

std::string Reason(DWORD code) {
    if (code == kNoReader) {
        return "nobody read the named pipe for " + std::to_string(kReaderWait / 1000) + " s";
    }
    if (code == kUnopenable) {
        return "something that is not a file is there and cannot be opened (a symbolic link "
               "that leads nowhere?): left as it is";
    }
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

// Writes what `produce` hands over to `file`; false at the first failure, GetLastError()
// saying why.
bool WriteProduced(HANDLE file, const std::function<void(const ByteSink&)>& produce) {
    bool written = true;
    DWORD error = 0;
    produce([&](std::string_view piece) {
        if (written && !WriteAll(file, piece)) {
            written = false;
            error = GetLastError();
        }
        return written;
    });
    SetLastError(error);
    return written;
}

// A device or a pipe (NUL, CON, \\.\pipe\..., a Unix named pipe under Wine) as an open
// handle with `access`, written straight through; INVALID_HANDLE_VALUE for a file on disk or a
// path that opens as nothing. Opened with no access at all, it only says what the path is: a
// named pipe opened for writing and closed again tells its reader that the output has ended.
HANDLE OpenDevice(const std::wstring& path, DWORD access, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, flags, nullptr);
    if (file != INVALID_HANDLE_VALUE && GetFileType(file) == FILE_TYPE_DISK) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

// A pipe that answers no question a Windows named pipe answers: a Unix named pipe, as Wine
// shows one. Wine opens it for reading and writing, so that the program is a reader of its own
// pipe and cannot tell whether anybody else is; a write the pipe has no room for would wait for
// ever.
bool IsUnixNamedPipe(HANDLE file) {
    DWORD flags = 0;
    return GetFileType(file) == FILE_TYPE_PIPE &&
           !GetNamedPipeInfo(file, &flags, nullptr, nullptr, nullptr);
}

// Writes what `produce` hands over to a Unix named pipe opened for overlapped writes, a small
// piece at a time: a piece the pipe takes none of within kReaderWait fails the output
// (kNoReader) rather than holding the program.
bool WriteToUnixNamedPipe(HANDLE file, const std::function<void(const ByteSink&)>& produce) {
    struct Pending {
        OVERLAPPED overlapped{};
        char bytes[4096];  // a page: what any pipe has room for once its reader takes anything
    };
    auto pending = std::make_unique<Pending>();
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (done == nullptr) {
        return false;
    }
    bool written = true;
    DWORD error = 0;
    auto writePiece = [&](std::string_view piece) {
        const DWORD size = static_cast<DWORD>(std::min(piece.size(), sizeof pending->bytes));
        std::memcpy(pending->bytes, piece.data(), size);
        pending->overlapped = {};
        pending->overlapped.hEvent = done;
        ResetEvent(done);
        if (!WriteFile(file, pending->bytes, size, nullptr, &pending->overlapped) &&
            GetLastError() != ERROR_IO_PENDING) {
            error = GetLastError();
            return DWORD{0};
        }
        if (WaitForSingleObject(done, kReaderWait) != WAIT_OBJECT_0) {
            CancelIoEx(file, &pending->overlapped);
            if (WaitForSingleObject(done, kReaderWait) != WAIT_OBJECT_0) {
                pending.release();  // still the system's: never freed under a write in flight
            }
            error = kNoReader;
            return DWORD{0};
        }
        DWORD taken = 0;
        if (!GetOverlappedResult(file, &pending->overlapped, &taken, FALSE)) {
            error = GetLastError();
        } else if (taken == 0) {
            error = ERROR_WRITE_FAULT;
        }
        return taken;
    };
    produce([&](std::string_view piece) {
        while (written && !piece.empty()) {
            const DWORD taken = writePiece(piece);
            written = taken > 0;
            piece.remove_prefix(taken);
        }
        return written;
    });
    if (pending) {
        CloseHandle(done);
    }
    SetLastError(error);
    return written;
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Where the symbolic link at `path` leads, empty for a path that is no symbolic link.
std::wstring LinkTarget(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return {};
    }
    HANDLE link = CreateFileW(
        path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (link == INVALID_HANDLE_VALUE) {
        return {};
    }
    // The reparse data of a symbolic link: tag, length, reserved; then the offsets and lengths
    // in bytes of the substitute and print names, flags, and the names themselves.
    std::vector<char> data(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
    DWORD size = 0;
    const bool read = DeviceIoControl(link, FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(),
                                      static_cast<DWORD>(data.size()), &size, nullptr);
    CloseHandle(link);
    constexpr std::size_t kNames = 20;
    DWORD tag = 0;
    std::memcpy(&tag, data.data(), sizeof tag);
    if (!read || size < kNames || tag != IO_REPARSE_TAG_SYMLINK) {
        return {};
    }
    USHORT offset = 0, length = 0;
    ULONG flags = 0;
    std::memcpy(&offset, data.data() + 8, sizeof offset);
    std::memcpy(&length, data.data() + 10, sizeof length);
    std::memcpy(&flags, data.data() + 16, sizeof flags);
    if (kNames + offset + length > size) {
        return {};
    }
    std::wstring target(length / sizeof(wchar_t), L'\0');
    std::memcpy(target.data(), data.data() + kNames + offset, length);
    constexpr ULONG kRelative = 1;  // SYMLINK_FLAG_RELATIVE
    if (flags & kRelative) {
        return path.substr(0, path.find_last_of(L"\\/") + 1) + target;
    }
    if (target.starts_with(L"\\??\\")) {
        target[1] = L'\\';  // the system's own form of "\\?\"
    }
    return target;
}

// The file that the bytes for `path` replace or create, wherever links lead, as the POSIX side
// finds it: an existing file's own name, so that the link stays a link and its target is
// replaced; for a name that names nothing yet, the name its links end at. False, with `error`,
// for a name the system lists but cannot open, which is left alone.
bool Locate(const std::wstring& path, std::wstring& file, DWORD& error) {
    HANDLE existing =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (existing != INVALID_HANDLE_VALUE) {
        std::wstring final(MAX_PATH, L'\0');
        DWORD length =
            GetFinalPathNameByHandleW(existing, final.data(), static_cast<DWORD>(final.size()), 0);
        if (length >= final.size()) {
            final.resize(length);
            length = GetFinalPathNameByHandleW(existing, final.data(),
                                               static_cast<DWORD>(final.size()), 0);
        }
        CloseHandle(existing);
        final.resize(length < final.size() ? length : 0);
        file = final.empty() ? path : final;
        return true;
    }
    file = path;
    for (int hop = 0; hop < 40; ++hop) {
        std::wstring next = LinkTarget(file);
        if (next.empty()) {
            break;
        }
        file = std::move(next);
    }
    // Wine lists a Unix symbolic link that leads nowhere but opens it as nothing, and would
    // put the new file in the link's place.
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(file.c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        FindClose(search);
    } else if (GetLastError() == ERROR_NO_MORE_FILES) {
        error = kUnopenable;
        return false;
    }
    return true;
}

// The name of a temporary file beside `path`, hidden, named after the file it will become
// and no longer than any file name may be: a name of up to 255 characters takes one.
std::wstring TemporaryName(const std::wstring& path, const std::string& suffix) {
    const std::size_t folder = path.find_last_of(L"\\/:") + 1;  // npos + 1 is 0
    std::size_t kept = std::min<std::size_t>(path.size() - folder, 64);
    if (kept > 0 && path[folder + kept - 1] >= 0xD800 && path[folder + kept - 1] <= 0xDBFF) {
        --kept;  // not half a surrogate pair
    }
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "." + a string.
    std::wstring temporary = path.substr(0, folder);
    temporary += L'.';
    temporary += path.substr(folder, kept);
    temporary += L'.';
    temporary.append(suffix.begin(), suffix.end());
    temporary += L".tmp";
    return temporary;
}

// A new temporary file beside `path`; INVALID_HANDLE_VALUE with the reason in `error`.
HANDLE CreateTemporary(const std::wstring& path, std::wstring& temporary, DWORD& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryName(path, RandomSuffix());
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
// `file` is where the temporary file goes to in the end.
HANDLE CreateTemporaryBeside(const std::string& path, const std::wstring& wide, std::wstring& file,
                             std::wstring& temporary, std::string& message) {
    DWORD error = 0;
    if (!Locate(wide, file, error)) {
        message = OutputMessage(path, Reason(error));
        return INVALID_HANDLE_VALUE;
    }
    if (IsFolder(file)) {
        message = OutputMessage(path, "Is a directory");
        return INVALID_HANDLE_VALUE;
    }
    HANDLE handle = CreateTemporary(file, temporary, error);
    if (handle == INVALID_HANDLE_VALUE) {
        message = OutputMessage(path, Reason(error));
    }
    return handle;
}

}  // namespace

std::string WriteOutputFile(const std::string& path,
                            const std::function<void(const ByteSink&)>& produce) {
    const std::wstring wide = Wide(path);
    // Read attributes: what a Windows named pipe's questions need.
    if (HANDLE device = OpenDevice(wide, GENERIC_WRITE | FILE_READ_ATTRIBUTES);
        device != INVALID_HANDLE_VALUE) {
        bool written = false;
        if (IsUnixNamedPipe(device)) {
            // Held while the end for overlapped writes opens, so that the reader never sees the
            // pipe without a writer, which it would read as the end.
            const HANDLE held = device;
            device = OpenDevice(wide, GENERIC_WRITE, FILE_FLAG_OVERLAPPED);
            CloseHandle(held);
            written = device != INVALID_HANDLE_VALUE && WriteToUnixNamedPipe(device, produce);
        } else {
            written = WriteProduced(device, produce);
        }
        const DWORD error = GetLastError();
        if (device != INVALID_HANDLE_VALUE) {
            CloseHandle(device);
        }
        return written ? std::string() : OutputMessage(path, Reason(error));
    }
    std::wstring target, temporary;
    std::string message;
    HANDLE file = CreateTemporaryBeside(path, wide, target, temporary, message);
    if (file == INVALID_HANDLE_VALUE) {
        return message;
    }
    DWORD error = 0;
    bool done = WriteProduced(file, produce) && FlushFileBuffers(file);
    error = GetLastError();
    done = CloseHandle(file) && done;
    if (done && !MoveFileExW(temporary.c_str(), target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
        done = false;
    }
    if (!done) {
        DeleteFileW(temporary.c_str());
        return OutputMessage(path, Reason(error));
    }
    return {};
}

std::string CheckOutputFile(const std::string& path) {
    const std::wstring wide = Wide(path);
    if (HANDLE device = OpenDevice(wide, 0); device != INVALID_HANDLE_VALUE) {
        CloseHandle(device);
        return {};
    }
    std::wstring target, temporary;
    std::string message;
    HANDLE file = CreateTemporaryBeside(path, wide, target, temporary, message);
    if (file == INVALID_HANDLE_VALUE) {
        return message;
    }
    CloseHandle(file);
    DeleteFileW(temporary.c_str());
    return {};
}

}  // namespace veldrana_sim
