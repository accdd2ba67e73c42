#pragma once
// The file faults the writers are tested against, all made privately: a
// scratch folder, character device nodes inside it (never the system's /dev
// entries), a small tmpfs that is full, and commands run as the
// unprivileged user "nobody". A fault the machine does not allow comes with
// the reason, for the test to skip with.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace halfplane::test_support {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / ("halfplane_" + tag + "_XXXXXX")).string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchFolder()
    {
        for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) umount2(it->c_str(), MNT_DETACH);
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string file(const std::string& name) const { return (path / name).string(); }

    // A character device node: "" when made, otherwise why not.
    std::string makeDevice(const std::string& name, unsigned major, unsigned minor) const
    {
        if (mknod(file(name).c_str(), S_IFCHR | 0666, makedev(major, minor)) != 0)
            return "mknod is not permitted here (" + std::string(std::strerror(errno)) + ")";
        return "";
    }
    // The private twins of /dev/null and /dev/full.
    std::string makeNullAndFull(const std::string& nullName, const std::string& fullName) const
    {
        const std::string why = makeDevice(nullName, 1, 3);
        return why.empty() ? makeDevice(fullName, 1, 7) : why;
    }

    // Mounts a tmpfs of 64 KiB at the folder `name`, lets `prepare` put its
    // files there and fills the rest: "" when done, otherwise why not.
    template <class Prepare>
    std::string mountFullFileSystem(const std::string& name, Prepare prepare)
    {
        const std::string dir = file(name);
        std::filesystem::create_directories(dir);
        if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k,mode=0777") != 0)
            return "mounting a tmpfs is not permitted here (" + std::string(std::strerror(errno)) + ")";
        mounts_.push_back(dir);
        prepare(std::filesystem::path(dir));
        const int fd = open((dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string block(4096, 'x');
        while (fd >= 0 && write(fd, block.data(), block.size()) > 0) {}
        if (fd >= 0) close(fd);
        return "";
    }

    // Lets every user create files in the folder (for the runs as nobody).
    void openToEveryone() const { chmod(path.c_str(), 0777); }

    std::filesystem::path path;

private:
    std::vector<std::string> mounts_;
};

inline bool isCharacterDevice(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

inline bool isSymlink(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

inline unsigned modeOf(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0u;
}

inline std::string contentOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& path, const std::string& text, unsigned mode = 0644)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    chmod(path.c_str(), mode);
}

// The names in a folder, sorted.
inline std::vector<std::string> namesIn(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A word quoted for /bin/sh.
inline std::string shellQuoted(const std::string& word)
{
    std::string q = "'";
    for (const char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The prefix that runs a command as "nobody": empty when this process is
// not root (it is unprivileged already), std::nullopt when root cannot
// change users here (`why` says why).
inline std::optional<std::string> asUnprivileged(std::string& why)
{
    if (geteuid() != 0) return std::string();
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) {
        why = "there is no user nobody to run as";
        return std::nullopt;
    }
    if (std::system("command -v setpriv >/dev/null 2>&1") != 0) {
        why = "setpriv (util-linux) is missing, so root cannot run a command as nobody";
        return std::nullopt;
    }
    const std::string prefix = "setpriv --reuid=" + std::to_string(nobody->pw_uid) +
                               " --regid=" + std::to_string(nobody->pw_gid) + " --clear-groups ";
    if (std::system((prefix + "true").c_str()) != 0) {
        why = "setpriv cannot change to nobody here";
        return std::nullopt;
    }
    return prefix;
}

// What a command run through /bin/sh gave: its exit status (-1 when killed
// by a signal, with the signal in `signal`) and its standard error.
struct ShellRun {
    int status = -1;
    int signal = 0;
    std::string err;
};

// Runs `command` (redirections included) with standard error captured in
// the file `errFile`.
inline ShellRun runShell(const std::string& command, const std::string& errFile)
{
    ShellRun r;
    const int w = std::system((command + " 2>" + shellQuoted(errFile)).c_str());
    if (w != -1 && WIFEXITED(w)) {
        r.status = WEXITSTATUS(w);
        // The shell reports a command killed by a signal as 128 + signal.
        if (r.status > 128) r.signal = r.status - 128;
    }
    r.err = contentOf(errFile);
    std::remove(errFile.c_str());
    return r;
}

} // namespace halfplane::test_support
