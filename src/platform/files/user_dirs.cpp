#include "platform/files/user_dirs.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/files/errors.h"
#include "platform/files/files.h"

namespace plat {

std::string FolderKey(const std::string& game_dir) {
    char real[PATH_MAX];
    const std::string path = ::realpath(game_dir.c_str(), real) ? real : game_dir;
    uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : path) h = (h ^ c) * 0x100000001b3ULL;
    char key[17];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(h));
    return key;
}

namespace {

std::string HomeDir() {
    if (const char* h = std::getenv("HOME"); h && h[0] == '/') return h;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
    return "/tmp";
}

// An XDG base folder: the variable when it holds an absolute path
// (relative ones are to be ignored), else its default under the home folder.
std::string XdgDir(const char* var, const char* under_home) {
    if (const char* v = std::getenv(var); v && v[0] == '/') return v;
    return HomeDir() + "/" + under_home;
}

// XDG_PICTURES_DIR="$HOME/Pictures" as the desktop's user-dirs.dirs writes it.
std::string PicturesFromUserDirs() {
    const std::string home = HomeDir();
    std::string text;
    try {
        const auto bytes = ReadUserFile(XdgDir("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs", kMaxUserFileBytes);
        text.assign(bytes.begin(), bytes.end());
    } catch (const PlatformError&) {
        return "";  // none, or nothing a desktop wrote: the default
    }
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string v = line.substr(key.size(), line.size() - key.size() - 1);
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        if (v.empty() || v[0] != '/' || v == home || v == home + "/") return "";  // "$HOME/" means: none
        return v;
    }
    return "";
}

// A folder only this user can enter: made if missing, refused when it is a link, someone
// else's, or open to others (another user could swap the files of the run).
bool PrivateDir(const std::string& dir) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st{};
    return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

std::string RuntimeBase() {
    if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r && r[0] == '/') {
        struct stat st{};
        if (::stat(r, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()) return r;
    }
    return "/tmp";
}

// The run folder of a game folder, the same for every start so that its lock keeps a second
// copy out. The predictable name under /tmp may be taken by another user; then the player's
// cache folder, which nobody else can reach, holds it.
std::string RuntimeDir(const std::string& game_dir) {
    const std::string key = FolderKey(game_dir);
    const std::string base = RuntimeBase();
    const std::string dir = base + "/vesari-" + (base == "/tmp" ? std::to_string(::geteuid()) + "-" : "") + key;
    if (PrivateDir(dir)) return dir;
    const std::string cache = CacheDir(), own = cache + "/run-" + key;
    if (MakeDirs(cache) && PrivateDir(own)) {
        std::fprintf(stderr, "vesari: %s is not a private folder of this user; using %s\n", dir.c_str(), own.c_str());
        return own;
    }
    // Nowhere steady: a folder of this run alone (a second copy is then not noticed).
    std::string tmp = base + "/vesari-XXXXXX";
    if (::mkdtemp(tmp.data())) {
        std::fprintf(stderr, "vesari: %s is not a private folder of this user; using %s\n", dir.c_str(), tmp.c_str());
        return tmp;
    }
    return dir;
}

}  // namespace

std::string ConfigDir() { return XdgDir("XDG_CONFIG_HOME", ".config") + "/vesari"; }
std::string CacheDir() { return XdgDir("XDG_CACHE_HOME", ".cache") + "/vesari"; }

std::vector<unsigned char> ReadUserFile(const std::string& path, size_t max_bytes) {
    return ReadRegularFile(path, max_bytes, path, /*follow_links=*/false);
}

void WriteUserFile(const std::string& path, const std::vector<unsigned char>& bytes, bool sync) {
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirs(path.substr(0, slash))) {
        const int err = errno;
        throw PlatformError(FileErrorFromErrno(err), path.substr(0, slash) + ": " + std::strerror(err));
    }
    ReplaceFile(path, bytes, sync, path);
}

std::string PicturesDir() {
    std::string pictures = PicturesFromUserDirs();
    return pictures.empty() ? HomeDir() + "/Pictures" : pictures;
}

bool MakeDirs(const std::string& dir) {
    struct stat st{};
    if (dir.empty() || ::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        errno = ENOTDIR;
        return false;
    }
    const size_t slash = dir.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirs(dir.substr(0, slash))) return false;
    // 0700: these folders hold one player's files and nobody else should read them.
    return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

UserDirs ChooseUserDirs(const std::string& game_dir, bool installed, bool own_run) {
    UserDirs d;
    if (!installed && ::access(game_dir.c_str(), W_OK) == 0) {
        d.settings = d.runtime = game_dir;
        return d;
    }
    d.portable = false;
    d.settings = ConfigDir();
    d.bonus = XdgDir("XDG_DATA_HOME", ".local/share") + "/vesari/bonus";
    if (own_run) {
        // A folder of this run alone: nothing another run keeps there is touched at its end.
        std::string tmp = RuntimeBase() + "/vesari-" + FolderKey(game_dir) + "-XXXXXX";
        if (::mkdtemp(tmp.data())) d.runtime = tmp;
    }
    if (d.runtime.empty()) d.runtime = RuntimeDir(game_dir);
    return d;
}

void RemoveRunFolder(const UserDirs& dirs) {
    if (dirs.portable || dirs.runtime.empty()) return;
    const int fd = ::open(dirs.runtime.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    // Only what a run puts there: files, links, pipes; a folder someone put in stays, and so does this one then.
    if (DIR* d = ::fdopendir(fd)) {
        while (const dirent* e = ::readdir(d))
            if (e->d_type != DT_DIR) ::unlinkat(fd, e->d_name, 0);
        ::closedir(d);
    } else {
        ::close(fd);
    }
    ::rmdir(dirs.runtime.c_str());
}

}  // namespace plat
