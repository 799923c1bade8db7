/*
 * Creates, writes and closes the files of a run, and keeps two runs from sharing a base name.
 * Creating a file closes an earlier one of the same extension, takes the lock on the .OUT file,
 * turns down a path that is an input, and only then opens, because opening empties the file.
 * Failed writes and single closes end the run through BADEXIT, while closeAll returns the first
 * message to its caller.
 */
#include "common/output.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "common/fatal.h"

namespace merox {

TextFile::TextFile(std::string path) : path_(std::move(path)) {
    // Cleared so that an older error is not taken for the reason of this one; 0 after a failed
    // opening means no reason is known.
    errno = 0;
    file_ = std::make_unique<std::ofstream>(path_, std::ios::binary);
    if (!file_->is_open()) openError_ = errno;
    stream_ = file_.get();
}

void TextFile::write(std::string_view bytes) {
    stream_->write(bytes.data(), std::ssize(bytes));
    if (file_ && file_->fail()) BADEXIT(writeError());
}

std::optional<std::string> TextFile::close() {
    // A file that has already failed was reported by write, so it is not reported twice.
    if (!file_ || file_->fail()) return std::nullopt;
    file_->close();
    // Buffered bytes may reach the system only on closing, so a full disk can first show here.
    if (file_->fail()) return writeError();
    return std::nullopt;
}

std::string TextFile::writeError() const {
    return cat("Error writing output file: ", path_);
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
FileLock::FileLock(FileLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

int FileLock::tryLock(const std::string& path) {
    release();
    // Reading is enough for the lock, and opening for it changes nothing in a file that is there.
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    // A file that may be written but not read can still be locked this way.
    if (descriptor < 0) descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) return errno;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Kept because close may change errno.
        const int error = errno;
        ::close(descriptor);
        return error;
    }
    descriptor_ = descriptor;
    return 0;
}

void FileLock::release() {
    // Closing the descriptor is what gives up the lock.
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
}

TextFile* OutputFiles::tryCreate(const std::string& extension, IfOpen ifOpen) {
    if (ifOpen == IfOpen::Continue && open_.contains(extension)) return &open_.at(extension);
    close(extension);
    holdBase();

    const std::string path = MKFNAME(extension);
    if (isInput(path)) {
        failure_ = "it is an input of this run";
        return nullptr;
    }
    TextFile file(path);
    if (!file.isOpen()) {
        failure_ = file.openError() != 0 ? std::strerror(file.openError()) : "the system gave no reason";
        return nullptr;
    }
    // Map entries stay where they are when others come and go, so the pointer holds until this
    // entry is removed.
    return &open_.emplace(extension, std::move(file)).first->second;
}

TextFile& OutputFiles::create(const std::string& extension, IfOpen ifOpen) {
    TextFile* file = tryCreate(extension, ifOpen);
    if (file == nullptr) {
        BADEXIT(cat("Error creating output file: ", MKFNAME(extension), " ", creationFailure()));
    }
    return *file;
}

void OutputFiles::close(const std::string& extension) {
    // The entry leaves the map before it is closed, so after a failure here closeAll does not meet
    // it again.
    auto entry = open_.extract(extension);
    if (entry.empty()) return;
    if (const auto failure = entry.mapped().close()) BADEXIT(*failure);
}

void OutputFiles::discard(const std::string& extension) {
    close(extension);
    std::error_code ignored;
    std::filesystem::remove(MKFNAME(extension), ignored);
}

std::optional<std::string> OutputFiles::closeAll() {
    std::optional<std::string> firstFailure;
    for (auto& [extension, file] : open_) {
        // Every file is closed even after one fails; only the first message is kept.
        auto failure = file.close();
        if (!firstFailure) firstFailure = std::move(failure);
    }
    open_.clear();
    // Released last, so that no other run can take the base name while files are still being
    // closed.
    base_.release();
    return firstFailure;
}

void OutputFiles::holdBase() {
    if (base_.isHeld()) return;
    const std::string listing = MKFNAME(".OUT");
    const int error = base_.tryLock(listing);
    if (error == EWOULDBLOCK) {
        BADEXIT(cat("Error creating output file: ", listing, " (another run of ", BASE, " is under way)"));
    }
    if (error != 0) BADEXIT(cat("Error creating output file: ", listing, " (", std::strerror(error), ")"));
}

bool OutputFiles::isInput(const std::string& path) const {
    return std::any_of(inputs_.begin(), inputs_.end(), [&](const std::string& input) {
        std::error_code ignored;
        // Compares the files themselves, so another spelling or a link to an input is caught too.
        // A path that does not exist yet counts as no match.
        return std::filesystem::equivalent(path, input, ignored);
    });
}

}  // namespace merox
