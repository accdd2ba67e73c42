#include "output/FileOutput.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <ostream>
#include <random>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <system_error>
#include <unistd.h>

namespace halfplane {

namespace {

thread_local FileBatch* openBatch = nullptr;

// Why the last operation here failed on this thread (an errno value, 0 when
// unknown).
thread_local int lastError = 0;

bool failWith(int error)
{
    lastError = error;
    return false;
}

// Where "-" goes (null: "-" is an ordinary name).
std::ostream* standardOutputSink = nullptr;

// The temporary files this process has created and not yet put in place or
// removed, by name, in fixed slots that a signal handler may read: a slot is
// filled, then marked in use; a handler removes the files of the slots in
// use. The names are short enough for their slots (see OutputFile::open).
struct TemporarySlot {
    std::atomic<int> state{0}; // 0 free, 1 being filled, 2 in use
    char path[PATH_MAX];
};
constexpr std::size_t temporarySlotCount = 64;
TemporarySlot temporarySlots[temporarySlotCount];
// How many threads are between making a temporary file and listing it.
std::atomic<int> temporariesBeingMade{0};
// Set once a handler has begun removing the temporary files: the process is
// ending, and no thread may make another one.
std::atomic<bool> temporariesBeingRemoved{false};
static_assert(std::atomic<int>::is_always_lock_free, "read by signal handlers");
static_assert(std::atomic<bool>::is_always_lock_free, "read by signal handlers");

} // namespace

void listTemporary(const std::string& path)
{
    if (path.size() >= PATH_MAX) return;
    for (TemporarySlot& slot : temporarySlots) {
        int expected = 0;
        if (!slot.state.compare_exchange_strong(expected, 1)) continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.state.store(2);
        return;
    }
}

void unlistTemporary(const std::string& path)
{
    for (TemporarySlot& slot : temporarySlots) {
        if (slot.state.load() != 2 || path != slot.path) continue;
        slot.state.store(0);
        return;
    }
}

namespace {

// How many symbolic links are followed before a path counts as a loop.
constexpr int maxLinks = 40;

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string lastComponent(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether the link `path` lives in /proc, whose links (/dev/stdout is
// /proc/self/fd/1) name open files, pipes and terminals rather than paths.
bool isProcessLink(const std::string& path)
{
    constexpr long procSuperMagic = 0x9fa0;
    struct statfs fs {};
    return startsWith(path, "/proc/") ||
           (statfs(directoryOf(path).c_str(), &fs) == 0 && static_cast<long>(fs.f_type) == procSuperMagic);
}

bool mayWrite(const std::string& path) { return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

// A directory in which this process may create and rename files.
bool isWritableDirectory(const std::string& dir)
{
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0) return failWith(errno);
    if (!S_ISDIR(st.st_mode)) return failWith(ENOTDIR);
    return faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0 || failWith(errno);
}

// What a path names for writing, with its symbolic links followed.
struct Target {
    enum class Kind { Missing, Regular, WriteThrough, StandardOutput } kind = Kind::Missing;
    std::string path;  // the file to create or replace; the path itself when written through
    struct stat st {}; // of an existing file
};

bool resolveTarget(const std::string& path, Target& target)
{
    const std::string name = lastComponent(path);
    if (name.empty() || name == "." || name == "..") return failWith(EISDIR);
    if (path == "-" && standardOutputSink) {
        target.kind = Target::Kind::StandardOutput;
        target.path = path;
        return true;
    }
    std::string p = path;
    for (int links = 0; links <= maxLinks; ++links) {
        struct stat ls {};
        if (lstat(p.c_str(), &ls) != 0) {
            if (errno != ENOENT) return failWith(errno); // too long, no permission, not a directory...
            // Not there yet (a missing name, or the target of a dangling link).
            const std::string created = lastComponent(p);
            if (created.empty() || created == "." || created == "..") return failWith(EISDIR);
            const long nameMax = pathconf(directoryOf(p).c_str(), _PC_NAME_MAX);
            if (nameMax > 0 && static_cast<long>(created.size()) > nameMax) return failWith(ENAMETOOLONG);
            if (p.size() >= PATH_MAX) return failWith(ENAMETOOLONG);
            if (!isWritableDirectory(directoryOf(p))) return false;
            target.kind = Target::Kind::Missing;
            target.path = p;
            return true;
        }
        if (S_ISLNK(ls.st_mode)) {
            if (isProcessLink(p)) break; // written through

            std::string link(PATH_MAX, '\0');
            const ssize_t n = readlink(p.c_str(), link.data(), link.size());
            if (n <= 0 || n >= static_cast<ssize_t>(link.size())) return failWith(n < 0 ? errno : ENAMETOOLONG);
            link.resize(static_cast<std::size_t>(n));
            p = link.front() == '/' ? link : directoryOf(p) + "/" + link;
            continue;
        }
        if (S_ISDIR(ls.st_mode)) return failWith(EISDIR);
        if (S_ISREG(ls.st_mode)) {
            if (!mayWrite(p)) return failWith(errno);
            if (!isWritableDirectory(directoryOf(p))) return false;
            target.kind = Target::Kind::Regular;
            target.path = p;
            target.st = ls;
            return true;
        }
        if (S_ISSOCK(ls.st_mode)) return failWith(ENXIO);
        break; // a device or a FIFO
    }
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return failWith(errno);
    if (S_ISDIR(st.st_mode)) return failWith(EISDIR);
    if (S_ISSOCK(st.st_mode)) return failWith(ENXIO);
    if (!mayWrite(path)) return failWith(errno);
    target.kind = Target::Kind::WriteThrough;
    target.path = path;
    target.st = st;
    return true;
}

// Creates a new file "<prefix>XXXXXX" with six random characters, like
// mkstemp but with the given mode (less the umask); -1 on failure.
int createUniqueFile(const std::string& prefix, mode_t mode, std::string& path)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::minstd_rand random(std::random_device{}() ^ static_cast<unsigned>(getpid()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = prefix;
        for (int i = 0; i < 6; ++i) path += letters[random() % (sizeof letters - 1)];
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            lastError = errno;
            return fd;
        }
    }
    lastError = EEXIST;
    return -1;
}

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return failWith(n < 0 ? errno : ENOSPC);
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Copies the file `from` into the already opened `fd`.
bool copyInto(const std::string& from, int fd)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return failWith(errno);
    bool ok = true;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = failWith(errno);
        if (n <= 0) break;
        if (!writeAll(fd, buffer, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    return ok;
}

} // namespace

bool canWriteOutput(const std::string& path)
{
    lastError = 0;
    Target target;
    return resolveTarget(path, target);
}

bool isWrittenThrough(const std::string& path)
{
    const int kept = lastError;
    Target target;
    const bool through = resolveTarget(path, target) &&
                         (target.kind == Target::Kind::WriteThrough || target.kind == Target::Kind::StandardOutput);
    lastError = kept;
    return through;
}

std::string lastOutputError()
{
    return lastError == 0 ? std::string() : std::error_code(lastError, std::generic_category()).message();
}

void noteOutputError(int error)
{
    // Only the faults of writing itself: a writer of another library may
    // leave errno from a call that did not matter.
    if (lastError == 0 && (error == ENOSPC || error == EDQUOT || error == EFBIG || error == EIO || error == EROFS))
        lastError = error;
}

StandardOutputSink::StandardOutputSink(std::ostream& out) : previous_(standardOutputSink) { standardOutputSink = &out; }
StandardOutputSink::~StandardOutputSink() { standardOutputSink = previous_; }

TemporaryBeingMade::TemporaryBeingMade()
{
    sigset_t ending;
    sigemptyset(&ending);
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, s);
    pthread_sigmask(SIG_BLOCK, &ending, &held_);
    // The count goes up before the flag is read, and the handler sets the
    // flag before it reads the count (both sequentially consistent): either
    // the handler waits for this file and removes it, or this thread sees
    // that the process is ending and makes nothing more. It then waits, its
    // ending signals still held back, for the handler to end the process; a
    // file made now would be made after the removal and stay behind.
    temporariesBeingMade.fetch_add(1);
    if (temporariesBeingRemoved.load()) {
        temporariesBeingMade.fetch_sub(1);
        for (;;) pause();
    }
}

TemporaryBeingMade::~TemporaryBeingMade()
{
    temporariesBeingMade.fetch_sub(1);
    pthread_sigmask(SIG_SETMASK, &held_, nullptr);
}

void removeTemporaryFilesNow() noexcept
{
    // A file being made on another thread is listed in a moment (that thread
    // holds the signals back, so this is never the thread waited for); from
    // now on no thread makes another one.
    temporariesBeingRemoved.store(true);
    while (temporariesBeingMade.load() > 0) {
    }
    for (TemporarySlot& slot : temporarySlots)
        if (slot.state.load() == 2 && ::unlink(slot.path) != 0) ::rmdir(slot.path);
}

OutputFile::OutputFile(OutputFile&& other) noexcept { *this = std::move(other); }

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept
{
    if (this != &other) {
        discard();
        requested_ = std::move(other.requested_);
        target_ = std::move(other.target_);
        temporary_ = std::move(other.temporary_);
        writeThrough_ = other.writeThrough_;
        toStandardOutput_ = other.toStandardOutput_;
        existed_ = other.existed_;
        mode_ = other.mode_;
        owner_ = other.owner_;
        group_ = other.group_;
        folder_ = other.folder_;
        other.temporary_.clear();
        other.folder_ = -1;
    }
    return *this;
}

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const std::string& path)
{
    discard();
    lastError = 0;
    Target target;
    if (!resolveTarget(path, target)) return false;
    requested_ = path;
    target_ = target.path;
    toStandardOutput_ = target.kind == Target::Kind::StandardOutput;
    writeThrough_ = target.kind == Target::Kind::WriteThrough || toStandardOutput_;
    existed_ = target.kind == Target::Kind::Regular;
    mode_ = static_cast<unsigned>(target.st.st_mode) & 07777u;
    owner_ = target.st.st_uid;
    group_ = target.st.st_gid;

    // Beside the target, so that the rename stays within one file system
    // (a new file is created with the usual mode: 0666 less the umask);
    // content written through goes via a private file of the temporary
    // directory.
    std::string prefix;
    mode_t mode = 0666;
    if (writeThrough_) {
        const char* tmp = std::getenv("TMPDIR");
        prefix = std::string(tmp && *tmp ? tmp : "/tmp") + "/halfplane-";
        mode = 0600;
    } else {
        const std::size_t slash = target_.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
        std::string name(1, '.');
        name.append(lastComponent(target_), 0, 100);
        name += '.';
        prefix = folder + name;
        // A target whose path is close to the longest a path may be: the
        // temporary file is named through a descriptor of its folder
        // ("/proc/self/fd/N/.NAME.XXXXXX"), which keeps it short.
        if (prefix.size() + 6 >= PATH_MAX) {
            folder_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (folder_ < 0) return failWith(errno);
            prefix = "/proc/self/fd/" + std::to_string(folder_) + "/" + name;
        }
    }
    std::string temporary;
    const TemporaryBeingMade making;
    const int fd = createUniqueFile(prefix, mode, temporary);
    if (fd < 0) {
        closeFolder();
        return false;
    }
    ::close(fd);
    temporary_ = temporary;
    listTemporary(temporary_);
    return true;
}

bool OutputFile::commit()
{
    if (temporary_.empty()) return false;
    if (openBatch) {
        openBatch->pending_.push_back(std::move(*this));
        return true;
    }
    return commitNow();
}

bool OutputFile::commitNow()
{
    if (temporary_.empty()) return false;
    bool ok = false;
    if (toStandardOutput_) {
        std::ifstream in(temporary_, std::ios::binary);
        if (standardOutputSink && in) {
            *standardOutputSink << in.rdbuf();
            standardOutputSink->flush();
            ok = static_cast<bool>(*standardOutputSink);
        }
        discard();
        return ok;
    }
    if (writeThrough_) {
        const int fd = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
        if (fd >= 0) {
            ok = copyInto(temporary_, fd);
            ok = (::close(fd) == 0 || failWith(errno)) && ok;
        } else {
            lastError = errno;
        }
        discard();
        return ok;
    }
    // A replaced file keeps its permission bits and, where the process may
    // set them, its owner and group (a user who is not the owner may not:
    // the file becomes theirs, as any replacement does).
    ok = true;
    if (existed_) {
        if (owner_ != geteuid() || group_ != getegid()) {
            [[maybe_unused]] const int changed = chown(temporary_.c_str(), owner_, group_);
        }
        ok = chmod(temporary_.c_str(), mode_) == 0 || failWith(errno);
    }
    ok = ok && (std::rename(temporary_.c_str(), target_.c_str()) == 0 || failWith(errno));
    if (ok) {
        unlistTemporary(temporary_);
        temporary_.clear();
        closeFolder();
    } else {
        discard();
    }
    return ok;
}

void OutputFile::discard()
{
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        unlistTemporary(temporary_);
        temporary_.clear();
    }
    closeFolder();
}

void OutputFile::closeFolder()
{
    if (folder_ >= 0) ::close(folder_);
    folder_ = -1;
}

FileBatch::FileBatch() : enclosing_(openBatch) { openBatch = this; }

FileBatch::~FileBatch()
{
    openBatch = enclosing_;
    pending_.clear();
}

bool FileBatch::commit()
{
    // Written-through targets first: they are the ones that can fail late
    // (a full device), and must fail before any file is replaced.
    std::stable_partition(pending_.begin(), pending_.end(), [](const OutputFile& f) { return f.writeThrough_; });
    failed_.clear();
    for (OutputFile& f : pending_) {
        if (!f.commitNow()) {
            failed_ = f.requested_;
            break;
        }
    }
    pending_.clear();
    return failed_.empty();
}

bool namesSameFile(const std::string& a, const std::string& b)
{
    struct stat sa {
    }, sb{};
    const bool aExists = stat(a.c_str(), &sa) == 0, bExists = stat(b.c_str(), &sb) == 0;
    if (aExists || bExists) return aExists && bExists && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    Target ta, tb;
    if (!resolveTarget(a, ta) || !resolveTarget(b, tb)) return a == b;
    // Two names of one directory entry: compare the directory and the name.
    struct stat da {
    }, db{};
    return lastComponent(ta.path) == lastComponent(tb.path) && stat(directoryOf(ta.path).c_str(), &da) == 0 &&
           stat(directoryOf(tb.path).c_str(), &db) == 0 && da.st_dev == db.st_dev && da.st_ino == db.st_ino;
}

bool writeFileWhole(const std::string& path, const std::function<bool(const std::string&)>& writer)
{
    OutputFile file;
    if (!file.open(path)) return false;
    errno = 0;
    if (!writer(file.temporaryPath())) {
        noteOutputError(errno);
        return false;
    }
    return file.commit();
}

bool writeTextFile(const std::string& path, std::string_view text)
{
    return writeFileWhole(path, [&](const std::string& temporary) { return writeBytesToFile(temporary, text); });
}

bool writeBytesToFile(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return failWith(errno);
    const bool written = writeAll(fd, bytes.data(), bytes.size());
    return (::close(fd) == 0 || failWith(errno)) && written;
}

} // namespace halfplane
