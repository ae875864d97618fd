// Every file veldrana-sim writes, on POSIX systems.
#include "OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "OutputFileParts.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace veldrana_sim {

namespace {

// Not an errno value: a named pipe that nobody opened for reading in time.
constexpr int kNoReader = -1;
constexpr auto kReaderWait = std::chrono::seconds(5);

std::string Reason(int error) {
    if (error == kNoReader) {
        return "nobody opened the named pipe for reading within " +
               std::to_string(kReaderWait.count()) + " s";
    }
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
    uid_t owner = 0;  // Replace: the owner and group to keep where the user may
    gid_t group = 0;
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
    // A file the user may not write is refused, as a shell's redirection refuses it, though
    // its folder would let a new file take its place.
    if (access(target.file.c_str(), W_OK) != 0) {
        error = errno;
        return false;
    }
    target.kind = Target::Kind::Replace;
    target.mode = status.st_mode & 07777;
    target.owner = status.st_uid;
    target.group = status.st_gid;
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

using Producer = std::function<void(const ByteSink&)>;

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

// Writes what `produce` hands over to `fd`; false with `error` set at the first failure.
bool WriteProduced(int fd, const Producer& produce, int& error) {
    bool written = true;
    produce(
        [&](std::string_view piece) { return written = written && WriteAll(fd, piece, error); });
    return written;
}

// A writer's end of the named pipe at `file` that does not wait, -1 with `error` set; ENXIO:
// nobody has it open for reading.
#ifdef __EMSCRIPTEN__
// node opens files without O_NONBLOCK whatever it is asked, so the try is made in node; the
// end is kept in node until NodeCloseWriterTry.
// clang-format off
EM_JS(int, NodeTryWriter, (const char* file), {
    try {
        var fs = require('fs');
        Module.writerTry = fs.openSync(UTF8ToString(file),
                                       fs.constants.O_WRONLY | fs.constants.O_NONBLOCK);
        return 0;
    } catch (e) {
        return -(ERRNO_CODES[e.code] || ERRNO_CODES.EIO);
    }
});
EM_JS(void, NodeCloseWriterTry, (), {
    require('fs').closeSync(Module.writerTry);
});
// node's own files are written at a position, which a pipe refuses ("Invalid seek"): the
// stream is told that it has none.
EM_JS(void, NodeWriteWithoutPosition, (int fd), {
    var stream = FS.getStream(fd);
    if (stream) {
        stream.seekable = false;
    }
});
// clang-format on
int TryWriter(const std::string& file, int& error) {
    const int result = NodeTryWriter(file.c_str());
    error = -result;
    return result;
}
void CloseWriterTry(int) {
    NodeCloseWriterTry();
}
#else
int TryWriter(const std::string& file, int& error) {
    const int fd = open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    error = errno;
    return fd;
}
void CloseWriterTry(int fd) {
    close(fd);
}
#endif

// A named pipe opened while nobody reads it would hold the program until somebody does: a
// reader has kReaderWait to come, or the write fails. The reader's end is found open by a try
// that does not wait, and held while the end that waits is opened, so that the reader never
// sees the pipe without a writer (which it would read as the end).
int OpenNamedPipe(const std::string& file, int& error) {
    const auto giveUp = std::chrono::steady_clock::now() + kReaderWait;
    int held = TryWriter(file, error);
    while (held < 0 && error == ENXIO && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        held = TryWriter(file, error);
    }
    if (held < 0) {
        if (error == ENXIO) {
            error = kNoReader;
        }
        return -1;
    }
    const int fd = open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    error = errno;
    CloseWriterTry(held);
    return fd;
}

bool WriteThrough(const std::string& file, const Producer& produce, int& error) {
    // No O_CREAT and no O_TRUNC: the thing at the path stays what it is.
    struct stat status {};
    const bool namedPipe = stat(file.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
    const int fd = namedPipe ? OpenNamedPipe(file, error)
                             : open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = namedPipe ? error : errno;
        return false;
    }
#ifdef __EMSCRIPTEN__
    NodeWriteWithoutPosition(fd);
#endif
    const bool written = WriteProduced(fd, produce, error);
    if (close(fd) != 0 && written && errno != EINTR) {
        error = errno;
        return false;
    }
    return written;
}

bool Replace(const Target& target, const Producer& produce, int& error) {
    std::string temporary;
    const int fd = CreateTemporary(target.file, temporary, error);
    if (fd < 0) {
        return false;
    }
    bool done = WriteProduced(fd, produce, error);
    // The owner, else the group alone, where the user may give them (before the permissions:
    // a change of owner clears the set-id bits); where neither is allowed the file is the
    // user's, as a new file would be.
    if (done && target.kind == Target::Kind::Replace &&
        fchown(fd, target.owner, target.group) != 0 &&
        fchown(fd, static_cast<uid_t>(-1), target.group) != 0) {
        errno = 0;
    }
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

std::string WriteOutputFile(const std::string& path, const Producer& produce) {
    Target target;
    int error = 0;
    const bool written =
        Locate(path, target, error) &&
        (target.kind == Target::Kind::Through ? WriteThrough(target.file, produce, error)
                                              : Replace(target, produce, error));
    return written ? std::string() : OutputMessage(path, Reason(error));
}

std::string CheckOutputFile(const std::string& path) {
    Target target;
    int error = 0;
    if (!Locate(path, target, error)) {
        return OutputMessage(path, Reason(error));
    }
    if (target.kind == Target::Kind::Through) {
        return access(target.file.c_str(), W_OK) == 0 ? std::string()
                                                      : OutputMessage(path, Reason(errno));
    }
    std::string temporary;
    const int fd = CreateTemporary(target.file, temporary, error);
    if (fd < 0) {
        return OutputMessage(path, Reason(error));
    }
    close(fd);
    unlink(temporary.c_str());
    return {};
}

}  // namespace veldrana_sim
