// Failures of the platform layer carry the old file error numbers, so that the
// game can sort them the way its messages expect.
#pragma once
#include <stdexcept>
#include <string>

namespace plat {

enum FileError : int {
    kBadFileName = 52,
    kFileNotFound = 53,
    kDeviceIo = 57,
    kDiskFull = 61,
    kPermissionDenied = 70,
    kDiskNotReady = 71,
    kPathFileAccess = 75,
    kPathNotFound = 76,
};

// Maps an errno value to one of the numbers above (57 for anything unlisted).
int FileErrorFromErrno(int err);

// A failure with its old error number; what() is one line naming the file and the reason.
class PlatformError : public std::runtime_error {
public:
    PlatformError(int number, const std::string& message) : std::runtime_error(message), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

// A copy that failed on the side of its source, not its destination.
class SourceError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

}  // namespace plat
