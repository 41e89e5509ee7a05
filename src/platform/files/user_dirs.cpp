#include "platform/files/user_dirs.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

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
    std::ifstream in(XdgDir("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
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

std::string RuntimeDir(const std::string& game_dir) {
    const std::string key = FolderKey(game_dir);
    if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r && r[0] == '/') {
        const std::string dir = std::string(r) + "/vesari-" + key;
        if (PrivateDir(dir)) return dir;
    }
    const std::string dir = "/tmp/vesari-" + std::to_string(::geteuid()) + "-" + key;
    if (PrivateDir(dir)) return dir;
    // Taken by someone else: a folder of this run alone (a second copy is then not noticed).
    char tmp[] = "/tmp/vesari-XXXXXX";
    if (::mkdtemp(tmp)) {
        std::fprintf(stderr, "vesari: %s is not a private folder of this user; using %s\n", dir.c_str(), tmp);
        return tmp;
    }
    return dir;
}

}  // namespace

std::string PicturesDir() {
    std::string pictures = PicturesFromUserDirs();
    return pictures.empty() ? HomeDir() + "/Pictures" : pictures;
}

bool MakeDirs(const std::string& dir) {
    struct stat st{};
    if (dir.empty() || ::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const size_t slash = dir.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirs(dir.substr(0, slash))) return false;
    // 0700: these folders hold one player's files and nobody else should read them.
    return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

UserDirs ChooseUserDirs(const std::string& game_dir, bool installed) {
    UserDirs d;
    if (!installed && ::access(game_dir.c_str(), W_OK) == 0) {
        d.settings = d.runtime = game_dir;
        return d;
    }
    d.portable = false;
    d.settings = XdgDir("XDG_CONFIG_HOME", ".config") + "/vesari";
    d.bonus = XdgDir("XDG_DATA_HOME", ".local/share") + "/vesari/bonus";
    d.runtime = RuntimeDir(game_dir);
    return d;
}

}  // namespace plat
