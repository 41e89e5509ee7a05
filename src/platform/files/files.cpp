#include "platform/files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/files/user_dirs.h"

namespace plat {

int FileErrorFromErrno(int err) {
    switch (err) {
        case ENOENT: return kFileNotFound;
        case ENOTDIR: return kPathNotFound;
        case EACCES: case EPERM: case EROFS: return kPermissionDenied;
        case ENOSPC: case EDQUOT: case EFBIG: return kDiskFull;
        case ENAMETOOLONG: case EINVAL: case EILSEQ: return kBadFileName;
        case ENODEV: case ENXIO: case ENOMEDIUM: return kDiskNotReady;
        case EISDIR: case EBUSY: case ETXTBSY: case EEXIST: return kPathFileAccess;
        default: return kDeviceIo;
    }
}

namespace {

PlatformError ErrnoError(const std::string& path, int err) {
    return PlatformError(FileErrorFromErrno(err), path + ": " + std::strerror(err));
}

// Closes a descriptor on every way out of a scope.
struct Fd {
    int fd;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // Closes now: a late write error may only show here.
    int Close() {
        const int r = ::close(fd);
        fd = -1;
        return r;
    }
};

// False, with errno set, when the device refuses part of the bytes.
bool WriteAll(int fd, const unsigned char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

size_t Utf8Length(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }

// Finds `name` in `dir`, exactly or else ignoring case.
std::string FindComponent(const std::string& dir, const std::string& name) {
    struct stat st;
    std::string exact = dir + "/" + name;
    if (::lstat(exact.c_str(), &st) == 0) return exact;
    DIR* d = ::opendir(dir.empty() ? "/" : dir.c_str());
    if (!d) return exact;
    std::string found;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            found = dir + "/" + e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found.empty() ? exact : found;
}

bool IsDriveLetterPath(const std::string& p) {
    return p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]));
}

// A game path as a key: "/" for "\", no final ".", any case ("Speed." and "speed" are one file).
std::string PathKey(const std::string& game_path) {
    std::string k = game_path;
    for (char& c : k) c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (k.size() > 1 && k.back() == '.') k.pop_back();
    return k;
}

// A mount point as /proc/self/mounts writes it: blanks and backslashes as octal escapes.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() && s.find_first_not_of("01234567", i + 1) >= i + 4) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string UserName() {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name) return pw->pw_name;
    const char* u = std::getenv("USER");
    return u ? u : "";
}

std::string Iconv(const std::string& in, const char* to, const char* from, const char* replacement) {
    // Opening a converter loads its tables; keep one per direction.
    struct Converter {
        iconv_t cd = nullptr;
        ~Converter() {
            if (cd && cd != reinterpret_cast<iconv_t>(-1)) ::iconv_close(cd);
        }
    };
    static thread_local std::map<std::pair<std::string, std::string>, Converter> open;
    iconv_t& cd = open[{to, from}].cd;
    if (!cd) cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return in;
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buf[1024];
    while (left > 0) {
        char* dst = buf;
        size_t room = sizeof buf;
        size_t r = ::iconv(cd, &src, &left, &dst, &room);
        out.append(buf, dst - buf);
        if (r == size_t(-1)) {
            if (errno == E2BIG) continue;
            // An unconvertible or broken sequence: replace one character and go on.
            out += replacement;
            size_t skip = 1;
            if (std::strcmp(from, "UTF-8") == 0) skip = std::min(Utf8Length(static_cast<unsigned char>(*src)), left);
            src += skip;
            left -= skip;
        }
    }
    return out;
}

// Opens a file for reading and returns the descriptor. The open does not wait: a pipe in
// a file's place would otherwise stall it until someone writes.
int OpenRegular(const std::string& path, size_t max_bytes, const std::string& shown, size_t* size,
                bool follow_links = true) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (follow_links ? 0 : O_NOFOLLOW));
    if (fd < 0 && errno == ELOOP && !follow_links) throw PlatformError(kPathFileAccess, shown + ": a link, not followed");
    if (fd < 0) throw ErrnoError(shown, errno);
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool dir = S_ISDIR(st.st_mode);
        ::close(fd);
        if (dir) throw ErrnoError(shown, EISDIR);
        throw PlatformError(kPathFileAccess, shown + ": not a regular file");
    }
    if (uint64_t(st.st_size) > max_bytes) {
        ::close(fd);
        throw PlatformError(kPathFileAccess, shown + ": too large (" + std::to_string(st.st_size) + " bytes)");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    *size = size_t(st.st_size);
    return fd;
}

// Why the destination refused a new file. A read-only medium is told from an old file at
// the name that refuses changes by asking the file system, not by what survived; a
// missing folder is a path that was not found.
PlatformError DestinationError(int folder, const std::string& name, const std::string& shown, int err) {
    const bool refused = err == EACCES || err == EPERM || err == EROFS;
    struct statvfs fs{};
    if (err == EROFS || (refused && folder >= 0 && ::fstatvfs(folder, &fs) == 0 && (fs.f_flag & ST_RDONLY)))
        return PlatformError(kPermissionDenied, shown + ": the medium is write-protected");
    struct stat st{};
    if (refused && folder >= 0 && ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode) && ::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0)
        return PlatformError(kPathFileAccess, shown + ": a read-only file of that name is in the way");
    if (err == ENOENT || err == ENOTDIR) return PlatformError(kPathNotFound, shown + ": " + std::strerror(err));
    return ErrnoError(shown, err);
}

}  // namespace

std::vector<unsigned char> ReadRegularFile(const std::string& real_path, size_t max_bytes, const std::string& shown,
                                           bool follow_links) {
    size_t size = 0;
    const Fd fd(OpenRegular(real_path, max_bytes, shown, &size, follow_links));
    std::vector<unsigned char> out(size);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd.fd, out.data() + got, size - got);
        if (n < 0) throw ErrnoError(shown, errno);
        if (n == 0) break;  // it shrank meanwhile
        got += size_t(n);
    }
    out.resize(got);
    return out;
}

std::FILE* OpenRegularFile(const std::string& real_path, size_t max_bytes, const std::string& shown) {
    size_t size = 0;
    const int fd = OpenRegular(real_path, max_bytes, shown, &size);
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        const int err = errno;
        ::close(fd);
        throw ErrnoError(shown, err);
    }
    return f;
}

Files::Files(std::string game_dir) : game_dir_(std::move(game_dir)) {
    while (game_dir_.size() > 1 && game_dir_.back() == '/') game_dir_.pop_back();
}

std::string MediaDrive() {
    std::vector<std::string> roots;
    if (const char* v = std::getenv("VESARI_MEDIA_DIRS")) {
        std::string list = v;
        for (size_t i = 0; i <= list.size();) {
            size_t j = list.find(':', i);
            if (j == std::string::npos) j = list.size();
            if (j > i) roots.push_back(list.substr(i, j - i));
            i = j + 1;
        }
    } else if (const std::string user = UserName(); !user.empty()) {
        roots = {"/media/" + user, "/run/media/" + user};
    }
    const char* table = std::getenv("VESARI_MOUNT_TABLE");
    std::ifstream in(table ? table : "/proc/self/mounts");
    // The table lists mounts in the order they were made: the last match is the newest.
    std::string device, point, rest, newest;
    while (in >> device >> point && std::getline(in, rest)) {
        point = Unescape(point);
        for (std::string root : roots) {
            while (root.size() > 1 && root.back() == '/') root.pop_back();
            if (point.size() > root.size() + 1 && point.compare(0, root.size() + 1, root + "/") == 0) newest = point;
        }
    }
    return newest;
}

Files::DriveFolder Files::LetterFolder(char letter) const {
    const std::string var = std::string("VESARI_DRIVE_") + letter;
    if (const char* dir = std::getenv(var.c_str()); dir && *dir)
        return {DriveFolder::kFolder, dir[0] == '/' ? std::string(dir) : game_dir_ + "/" + dir};
    if (std::string medium = MediaDrive(); !medium.empty()) return {DriveFolder::kMedium, medium};
    // No stick in, as on most machines: the pictures arrive anyway, where the player looks for pictures.
    return {DriveFolder::kPictures, PicturesDir() + "/vesari"};
}

Files::DriveFolder Files::DriveFolderOf(const std::string& drive) const {
    std::string path;
    try {
        path = ResolveInGameFolder(DrivePath(drive, "x"));
    } catch (const PlatformError&) {
        return {DriveFolder::kFolder, drive};
    }
    DriveFolder f{DriveFolder::kFolder, path.substr(0, path.rfind('/'))};
    if (f.dir.empty()) f.dir = "/";
    // A drive letter's own folder says what it is; a folder below it is just a folder.
    if (IsDriveLetterPath(drive) || (drive.size() == 1 && std::isalpha(static_cast<unsigned char>(drive[0])))) {
        const DriveFolder letter = LetterFolder(static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0]))));
        if (letter.dir == f.dir) f.kind = letter.kind;
    }
    return f;
}

std::string Files::Resolve(const std::string& game_path) const {
    if (!redirects_.empty()) {
        const std::string key = PathKey(game_path);
        for (const Redirection& r : redirects_) {
            if (r.key != key) continue;
            const std::string own = r.dir + "/" + r.name;
            struct stat st;
            if (::lstat(own.c_str(), &st) == 0) return own;
            const std::string shipped = ResolveInGameFolder(game_path);
            return ::lstat(shipped.c_str(), &st) == 0 ? shipped : own;
        }
    }
    return ResolveInGameFolder(game_path);
}

void Files::Redirect(const std::string& game_path, const std::string& dir) {
    std::string name = game_path.substr(game_path.find_last_of("\\/") + 1);
    if (name.size() > 1 && name.back() == '.') name.pop_back();
    redirects_.push_back({PathKey(game_path), name, dir});
}

std::string Files::ResolveForWrite(const std::string& game_path, bool make_dirs) const {
    const std::string key = PathKey(game_path);
    for (const Redirection& r : redirects_) {
        if (r.key != key) continue;
        if (make_dirs) MakeDirs(r.dir);
        return r.dir + "/" + r.name;
    }
    if (make_dirs && IsDriveLetterPath(game_path)) {
        const DriveFolder drive = LetterFolder(static_cast<char>(std::toupper(static_cast<unsigned char>(game_path[0]))));
        if (drive.kind == DriveFolder::kPictures) MakeDirs(drive.dir);
    }
    const std::string path = ResolveInGameFolder(game_path);
    const std::string& e = empty_drive_dir_;
    if (make_dirs && !e.empty() && path.compare(0, e.size() + 1, e + "/") == 0) MakeDirs(e);
    return path;
}

std::string Files::DrivePath(const std::string& drive, const std::string& name) const {
    return plat::DrivePath(drive.empty() ? empty_drive_dir_ : drive, name);
}

std::string Files::ResolveInGameFolder(const std::string& game_path) const {
    std::string p = game_path;
    for (char& c : p)
        if (c == '\\') c = '/';
    std::string base;
    if (IsDriveLetterPath(p)) {
        base = LetterFolder(static_cast<char>(std::toupper(static_cast<unsigned char>(p[0])))).dir;
        p = p.substr(2);
    } else if (!p.empty() && p[0] == '/') {
        base = "";
    } else {
        base = game_dir_;
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // Split into components, dropping the final "." that names a file without extension.
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        std::string part = p.substr(i, j - i);
        if (!part.empty() && part != ".") parts.push_back(part);
        i = j + 1;
    }
    if (parts.empty()) throw PlatformError(kBadFileName, game_path + ": bad file name");
    if (parts.back().size() > 1 && parts.back().back() == '.') parts.back().pop_back();
    std::string cur = base;
    for (const auto& part : parts) cur = FindComponent(cur, part);
    return cur;
}

bool Files::Exists(const std::string& game_path) const {
    try {
        struct stat st;
        return ::stat(Resolve(game_path).c_str(), &st) == 0;
    } catch (const PlatformError&) {
        return false;
    }
}

std::vector<unsigned char> Files::ReadBytes(const std::string& game_path, size_t max_bytes) const {
    return ReadRegularFile(Resolve(game_path), max_bytes, game_path);
}

namespace {

// A file's folder (opened) and its name there.
struct Place {
    std::string dir, name;
    explicit Place(const std::string& path) {
        const size_t slash = path.rfind('/');
        dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
};

const char* const kTempMark = ".tmp";
const char* const kCopyMark = ".vesari-tmp";

// A number no other temporary name of this run has had.
unsigned NextSerial() {
    static unsigned serial = 0;
    return ++serial;
}

// ".Extra_1.jpg.vesari-tmp-PID-N": hidden beside the file, and telling whose it is.
std::string CopyTemporaryName(const std::string& name) {
    return "." + name + kCopyMark + "-" + std::to_string(::getpid()) + "-" + std::to_string(NextSerial());
}

// The process named by a temporary name's "-PID-N", 0 when it has no such ending.
pid_t WriterOf(const std::string& ending) {
    const size_t dash = ending.find('-', 1);
    if (ending.empty() || ending[0] != '-' || dash == std::string::npos) return 0;
    const std::string pid = ending.substr(1, dash - 1), n = ending.substr(dash + 1);
    const auto number = [](const std::string& t) { return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos; };
    if (!number(pid) || !number(n) || pid.size() > 9) return 0;
    return pid_t(std::stol(pid));
}

// Removes the temporary files of copies to `name` that were killed: ours by their name, of
// a process that is gone (or of this one, which has none open between copies), and of
// earlier versions that used the bare mark. Folders and anything else stay.
void RemoveStaleCopies(int folder, const std::string& name) {
    const int fd = ::dup(folder);
    if (fd < 0) return;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return;
    }
    const std::string prefix = "." + name + kCopyMark;
    while (dirent* e = ::readdir(d)) {
        const std::string entry = e->d_name;
        if (entry.compare(0, prefix.size(), prefix) != 0) continue;
        if (const std::string rest = entry.substr(prefix.size()); !rest.empty()) {
            const pid_t pid = WriterOf(rest);
            if (pid == 0) continue;
            if (pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM)) continue;  // still at work
        }
        struct stat st{};
        if (::fstatat(folder, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode))
            ::unlinkat(folder, entry.c_str(), 0);
    }
    ::closedir(d);
}

// Whether a regular file at `name` already holds the `size` bytes of `source` (rewound after).
bool SameBytes(int folder, const std::string& name, int source, size_t size, const std::string& from) {
    struct stat st{};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        uint64_t(st.st_size) != size)
        return false;
    const Fd old(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (old.fd < 0 || ::fstat(old.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::vector<unsigned char> a(1 << 16), b(1 << 16);
    bool same = true;
    for (size_t done = 0; same && done < size;) {
        const size_t want = std::min(a.size(), size - done);
        const ssize_t n = ::read(source, a.data(), want);
        if (n < 0) {
            const int e = errno;
            throw SourceError(FileErrorFromErrno(e), from + ": " + std::strerror(e));
        }
        if (n == 0) break;
        size_t got = 0;
        while (got < size_t(n)) {
            const ssize_t m = ::read(old.fd, b.data() + got, size_t(n) - got);
            if (m <= 0) break;
            got += size_t(m);
        }
        same = got == size_t(n) && std::memcmp(a.data(), b.data(), got) == 0;
        done += size_t(n);
    }
    if (!same || ::read(old.fd, b.data(), 1) != 0) same = false;
    if (::lseek(source, 0, SEEK_SET) != 0) {
        const int e = errno;
        throw SourceError(FileErrorFromErrno(e), from + ": " + std::strerror(e));
    }
    return same;
}

}  // namespace

void ReplaceFile(const std::string& real_path, const std::vector<unsigned char>& bytes, bool sync,
                 const std::string& shown) {
    const Place at(real_path);
    const Fd folder(::open(at.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0) throw ErrnoError(shown, errno);
    // A name of its own each time: a link or a file planted at a fixed name is never
    // written through, and two writers never share one.
    std::string tmp;
    Fd fd(-1);
    for (int attempt = 0; fd.fd < 0; ++attempt) {
        tmp = at.name + kTempMark + "-" + std::to_string(::getpid()) + "-" + std::to_string(NextSerial());
        fd.fd = ::openat(folder.fd, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd.fd < 0 && (errno != EEXIST || attempt == 100)) throw ErrnoError(shown, errno);
    }
    if (!WriteAll(fd.fd, bytes.data(), bytes.size()) || (sync && ::fsync(fd.fd) != 0) || fd.Close() != 0 ||
        ::renameat(folder.fd, tmp.c_str(), folder.fd, at.name.c_str()) != 0) {
        const int e = errno;
        ::unlinkat(folder.fd, tmp.c_str(), 0);
        throw ErrnoError(shown, e);
    }
    // The rename reaches the disk too, or a power cut could bring back the old settings.
    if (sync && ::fsync(folder.fd) != 0 && errno != EINVAL) throw ErrnoError(shown, errno);
}

void RemoveReplaceTemporaries(const std::string& real_path) {
    const Place at(real_path);
    DIR* d = ::opendir(at.dir.c_str());
    if (!d) return;
    const std::string prefix = at.name + kTempMark;
    while (dirent* e = ::readdir(d))
        if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0 && e->d_type != DT_DIR)
            ::unlinkat(::dirfd(d), e->d_name, 0);
    ::closedir(d);
}

void Files::WriteBytesAtomic(const std::string& game_path, const std::vector<unsigned char>& bytes, bool sync) const {
    ReplaceFile(ResolveForWrite(game_path), bytes, sync, game_path);
}

void Files::RemoveStaleTemporaries(const std::string& game_path) const {
    std::string path;
    try {
        path = ResolveForWrite(game_path, false);
    } catch (const PlatformError&) {
        return;
    }
    RemoveReplaceTemporaries(path);
}

void Files::Copy(const std::string& from, const std::string& to, bool sync) const {
    size_t size = 0;
    int source = -1;
    try {
        source = OpenRegular(Resolve(from), SIZE_MAX, from, &size);
    } catch (const PlatformError& e) {
        throw SourceError(e.number(), e.what());
    }
    const Fd in(source);
    const Place at(ResolveForWrite(to));
    const std::string& name = at.name;
    const Fd folder(::open(at.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0) throw DestinationError(-1, "", to, errno);

    RemoveStaleCopies(folder.fd, name);
    if (SameBytes(folder.fd, name, in.fd, size, from)) return;

    // The bytes go to a fresh file beside the name and replace it only when whole, so the
    // name holds the old file or the new one. Nothing already at the name (a link, a pipe)
    // is opened. The temporary name is this copy's own: whatever sits at another is let be.
    std::string tmp;
    Fd out(-1);
    for (int attempt = 0; out.fd < 0; ++attempt) {
        tmp = CopyTemporaryName(name);
        out.fd = ::openat(folder.fd, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (out.fd < 0 && (errno != EEXIST || attempt == 100)) throw DestinationError(folder.fd, name, to, errno);
    }
    auto fail = [&](const std::string& shown, int err) {
        if (out.fd >= 0) out.Close();
        ::unlinkat(folder.fd, tmp.c_str(), 0);
        return DestinationError(folder.fd, name, shown, err);
    };
    // In pieces: a file of any size is copied without holding it in memory.
    std::vector<unsigned char> buf(1 << 16);
    for (;;) {
        const ssize_t n = ::read(in.fd, buf.data(), buf.size());
        if (n < 0) {
            const int e = errno;
            ::unlinkat(folder.fd, tmp.c_str(), 0);
            throw SourceError(FileErrorFromErrno(e), from + ": " + std::strerror(e));
        }
        if (n == 0) break;
        if (!WriteAll(out.fd, buf.data(), size_t(n))) throw fail(to, errno);
    }
    if ((sync && ::fsync(out.fd) != 0) || out.Close() != 0) throw fail(to, errno);
    if (::renameat(folder.fd, tmp.c_str(), folder.fd, name.c_str()) != 0) throw fail(to, errno);
    // Some file systems cannot sync a folder (EINVAL); the rename stands there anyway.
    if (sync && ::fsync(folder.fd) != 0 && errno != EINVAL) throw ErrnoError(to, errno);
}

void Files::Delete(const std::string& game_path) const {
    const std::string path = ResolveForWrite(game_path);
    if (::unlink(path.c_str()) != 0) throw ErrnoError(path, errno);
}

std::string DrivePath(const std::string& drive, const std::string& name) {
    if (drive.empty()) return name;
    // "A", "A:", "A:\" and "A:/" are all the drive A, as a Windows player writes it.
    if (std::isalpha(static_cast<unsigned char>(drive[0])) &&
        (drive.size() == 1 || (drive[1] == ':' && (drive.size() == 2 || (drive.size() == 3 && (drive[2] == '\\' || drive[2] == '/'))))))
        return drive.substr(0, 1) + ":\\" + name;
    const char last = drive.back();
    return drive + (last == '/' || last == '\\' ? "" : "/") + name;
}

std::string Cp932ToUtf8(const std::string& bytes) { return Iconv(bytes, "UTF-8", "CP932", "\xEF\xBF\xBD"); }
std::string Utf8ToCp932(const std::string& utf8) { return Iconv(utf8, "CP932", "UTF-8", "?"); }

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

std::vector<std::string> Utf8Chars(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const size_t n = std::min(Utf8Length(static_cast<unsigned char>(s[i])), s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace plat
