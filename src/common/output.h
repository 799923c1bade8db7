// The console and the files that a run writes.
#pragma once

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fields.h"

namespace merox {

/// Somewhere to write lines. A write to a file that fails ends the run.
class TextFile {
public:
    /// The console, or any other stream that outlives this object.
    explicit TextFile(std::ostream& stream) : stream_(&stream) {}

    /// Creates or replaces a file; `isOpen` tells whether that worked, and `openError` why not.
    explicit TextFile(std::string path);

    [[nodiscard]] bool isOpen() const { return !file_ || file_->is_open(); }

    /// The system's error number of a file that could not be opened.
    [[nodiscard]] int openError() const { return openError_; }

    /// Writes the fields and ends the line.
    template <class... Fields>
    void line(const Fields&... fields) {
        write(cat(fields..., '\n'));
    }

    /// Writes a free-format line.
    template <class... Items>
    void list(const Items&... items) {
        line(freeFormat(items...));
    }

    void write(std::string_view bytes);

    /// Closes a file. Returns the message if something could not be written and no write has said so yet.
    [[nodiscard]] std::optional<std::string> close();

private:
    [[nodiscard]] std::string writeError() const;

    std::string path_;
    std::unique_ptr<std::ofstream> file_;
    std::ostream* stream_;
    int openError_ = 0;
};

/// An exclusive lock on a file, which only other holders of such locks heed. The system drops it when its
/// holder ends, in whatever way.
class FileLock {
public:
    FileLock() = default;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { release(); }

    /// Locks the file, creating it empty if it is missing and leaving it as it is if not. Returns 0, or the
    /// system's error number: `EWOULDBLOCK` if another holds the lock.
    [[nodiscard]] int tryLock(const std::string& path);

    [[nodiscard]] bool isHeld() const { return descriptor_ >= 0; }

    void release();

private:
    int descriptor_ = -1;
};

/// The two places where a run explains itself.
struct Report {
    TextFile& console;
    TextFile& listing;

    template <class... Fields>
    void both(const Fields&... fields) const {
        const std::string text = cat(fields...);
        listing.line(text);
        console.line(text);
    }
};

/// The output files of a run. Each is named after the command file and known here by its extension.
class OutputFiles {
public:
    /// What happens to a file that is asked for while it is open.
    enum class IfOpen { Replace, Continue };

    OutputFiles() = default;

    /// No file is ever created over one of the `inputs`.
    OutputFiles(std::string baseName, std::vector<std::string> inputs)
        : BASE(std::move(baseName)), inputs_(std::move(inputs)) {}

    /// The file's name.
    [[nodiscard]] std::string MKFNAME(std::string_view extension) const { return cat(BASE, extension); }

    /// The file, valid until it is closed or replaced; null if it cannot be created. Before the first file,
    /// the run takes hold of its base name: it ends if another run holds it, so that no file is written by
    /// two runs.
    TextFile* tryCreate(const std::string& extension, IfOpen ifOpen = IfOpen::Replace);

    /// Why the last `tryCreate` that failed could not create its file, in parentheses.
    [[nodiscard]] std::string creationFailure() const { return cat("(", failure_, ")"); }

    /// As `tryCreate`, but a failure ends the run.
    TextFile& create(const std::string& extension, IfOpen ifOpen = IfOpen::Replace);

    /// Closes the file if it is open. A failure ends the run.
    void close(const std::string& extension);

    /// Closes and deletes the file.
    void discard(const std::string& extension);

    /// Closes every file and lets go of the base name. Returns the message of the first failure.
    [[nodiscard]] std::optional<std::string> closeAll();

private:
    [[nodiscard]] bool isInput(const std::string& path) const;

    /// Ends the run unless it holds the base name, as a lock on the listing.
    void holdBase();

    std::string BASE;  ///< the command file's path without its extension
    std::vector<std::string> inputs_;
    FileLock base_;
    std::string failure_;
    std::map<std::string, TextFile> open_;
};

}  // namespace merox
