// Every file veldrana-sim writes, on Windows: through the system's wide-character calls.
#include "OutputFile.h"

#include <windows.h>

#include <algorithm>

#include "OutputFileParts.h"
#include "Utf16Text.h"

namespace veldrana_sim {

namespace {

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
HANDLE OpenDevice(const std::wstring& path, DWORD access) {
    HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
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
HANDLE CreateTemporaryBeside(const std::string& path, const std::wstring& wide,
                             std::wstring& temporary, std::string& message) {
    if (IsFolder(wide)) {
        message = OutputMessage(path, "Is a directory");
        return INVALID_HANDLE_VALUE;
    }
    DWORD error = 0;
    HANDLE file = CreateTemporary(wide, temporary, error);
    if (file == INVALID_HANDLE_VALUE) {
        message = OutputMessage(path, Reason(error));
    }
    return file;
}

}  // namespace

std::string WriteOutputFile(const std::string& path,
                            const std::function<void(const ByteSink&)>& produce) {
    const std::wstring wide = Wide(path);
    if (HANDLE device = OpenDevice(wide, GENERIC_WRITE); device != INVALID_HANDLE_VALUE) {
        const bool written = WriteProduced(device, produce);
        const DWORD error = GetLastError();
        CloseHandle(device);
        return written ? std::string() : OutputMessage(path, Reason(error));
    }
    std::wstring temporary;
    std::string message;
    HANDLE file = CreateTemporaryBeside(path, wide, temporary, message);
    if (file == INVALID_HANDLE_VALUE) {
        return message;
    }
    DWORD error = 0;
    bool done = WriteProduced(file, produce) && FlushFileBuffers(file);
    error = GetLastError();
    done = CloseHandle(file) && done;
    if (done && !MoveFileExW(temporary.c_str(), wide.c_str(),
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

}  // namespace veldrana_sim
