#pragma once
// Writing output files whole or not at all, without harming what a path names.
//
// - A regular file, or a name not taken yet, is written into a fresh
//   temporary file of a unique name beside it (".NAME.XXXXXX"), which
//   replaces it only when complete. A replaced file keeps its permission
//   bits (and, where the process may, its owner); a file the user may not
//   write is refused, as the file system would refuse to overwrite it.
// - A symbolic link is followed: the file it points to is replaced, the link
//   stays as it is.
// - Anything else (a device such as /dev/null, a FIFO, /dev/stdout and the
//   other links of /proc) is written through: opened, written and closed,
//   every step checked.
// - "-", while a StandardOutputSink is open, is the process's standard
//   output: written through into the sink's stream.
// Only temporary files that this process created are ever removed.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include <signal.h>

namespace halfplane {

// Whether a file can be written at `path` now: an existing directory, a
// missing or unwritable directory, a name that is too long, a file the user
// may not write or a name that ends in "/" cannot. Creates nothing.
bool canWriteOutput(const std::string& path);

// Whether `path` names something written through (a device, a FIFO, a link
// into /proc such as /dev/stdout, or "-" for standard output) rather than a
// regular file to create or replace: such a name takes no default extension.
bool isWrittenThrough(const std::string& path);

// Why the last of the operations here that failed on this thread failed
// ("Permission denied", "No space left on device"), or "" when the reason is
// not known.
std::string lastOutputError();
// Records `error` (an errno value) as that reason when a writer of another
// library failed and none is known yet; only the faults of writing count
// (no space, quota, file too large, I/O error, read-only file system).
void noteOutputError(int error);

// While one is open, the output path "-" means `out` (the command line's
// standard output); otherwise "-" is an ordinary file name.
class StandardOutputSink {
public:
    explicit StandardOutputSink(std::ostream& out);
    ~StandardOutputSink();
    StandardOutputSink(const StandardOutputSink&) = delete;
    StandardOutputSink& operator=(const StandardOutputSink&) = delete;

private:
    std::ostream* previous_;
};

// Removes every temporary file this process has created and not yet put in
// place or removed. Async-signal-safe: for a handler of a signal that ends
// the process, which it marks as ending: from then on no thread makes
// another temporary file (see TemporaryBeingMade).
void removeTemporaryFilesNow() noexcept;
// Adds a temporary file or (empty) folder the process made by other means
// to those that removeTemporaryFilesNow removes, and takes it off again.
void listTemporary(const std::string& path);
void unlistTemporary(const std::string& path);

// While one lives, a temporary file or folder can be made and listed with no
// ending signal (SIGINT, SIGTERM, SIGHUP) handled in between: this thread
// holds them back, and removeTemporaryFilesNow, run by a handler on another
// thread, waits until the file is listed. Without it a signal that arrives
// while the file is being created ends the process before the file is
// listed, and the file stays behind. Once that removal has begun the process
// is ending: a thread that comes here then waits for the end instead of
// making a file that nothing would remove.
class TemporaryBeingMade {
public:
    TemporaryBeingMade();
    ~TemporaryBeingMade();
    TemporaryBeingMade(const TemporaryBeingMade&) = delete;
    TemporaryBeingMade& operator=(const TemporaryBeingMade&) = delete;

private:
    sigset_t held_;
};

// One output file being written: a temporary file to write into, and the
// target it replaces once complete.
class OutputFile {
public:
    OutputFile() = default;
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Removes the temporary file when it was not committed.
    ~OutputFile();

    // Creates the temporary file for `path` (empty, owned by this process);
    // false when `path` cannot be written (canWriteOutput).
    bool open(const std::string& path);
    bool isOpen() const { return !temporary_.empty(); }
    // The file to write the complete content into, by name.
    const std::string& temporaryPath() const { return temporary_; }

    // Puts the complete temporary file in place: renames it over the target,
    // or copies it into a target that is written through. While a FileBatch
    // is open, this waits for the batch's commit (and returns true). False
    // when it failed; the target is then as it was (a written-through target
    // may hold part of the content) and the temporary file is gone.
    bool commit();
    // Removes the temporary file; the target stays as it was.
    void discard();

private:
    bool commitNow();
    void closeFolder();
    friend class FileBatch;

    std::string requested_; // the path as given
    std::string target_;    // the file to replace, or the path to write through
    std::string temporary_; // "" when nothing is pending
    bool writeThrough_ = false;
    bool toStandardOutput_ = false; // "-": into the StandardOutputSink
    int folder_ = -1;               // the target's folder, when the temporary is named through it
    bool existed_ = false;          // whether target_ is an existing file to replace
    unsigned mode_ = 0;             // its permission bits
    unsigned owner_ = 0, group_ = 0;
};

// Groups the files of one command: files committed while a batch is open
// (on this thread) wait, and replace their targets together when the batch
// commits, or not at all when it is destroyed without committing. The
// written-through targets are written first, so that a failure there leaves
// every regular file untouched.
class FileBatch {
public:
    FileBatch();
    ~FileBatch();
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    // False when one of the files could not be put in place (the ones after
    // it are then dropped).
    bool commit();
    // The path, as it was given to OutputFile::open, that could not be put in
    // place.
    const std::string& failedPath() const { return failed_; }

private:
    friend class OutputFile;
    std::vector<OutputFile> pending_;
    std::string failed_;
    FileBatch* enclosing_;
};

// Whether two paths name the same file: the same existing file (links
// followed), or the same place for a file not there yet.
bool namesSameFile(const std::string& a, const std::string& b);

// Runs writer(temporaryPath), which writes the complete file by name; on
// success the file is put in place (OutputFile::commit), on failure the
// temporary file is removed and `path` is left as it was. Returns whether
// `path` holds (or, inside a FileBatch, will hold) the new content.
bool writeFileWhole(const std::string& path, const std::function<bool(const std::string& temporaryPath)>& writer);

// The same for content already in memory.
bool writeTextFile(const std::string& path, std::string_view text);

// Creates or truncates the file `path` and writes `bytes` into it, checking
// every write and the close. For the temporary files above.
bool writeBytesToFile(const std::string& path, std::string_view bytes);

} // namespace halfplane
