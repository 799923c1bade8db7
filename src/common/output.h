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

    /// Creates or replaces a file; `isOpen` tells whether that worked.
    explicit TextFile(std::string path);

    [[nodiscard]] bool isOpen() const { return !file_ || file_->is_open(); }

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

    /// The file, valid until it is closed or replaced; null if it cannot be created.
    TextFile* tryCreate(const std::string& extension, IfOpen ifOpen = IfOpen::Replace);

    /// As `tryCreate`, but a failure ends the run.
    TextFile& create(const std::string& extension, IfOpen ifOpen = IfOpen::Replace);

    /// Closes the file if it is open. A failure ends the run.
    void close(const std::string& extension);

    /// Closes and deletes the file.
    void discard(const std::string& extension);

    /// Closes every file. Returns the message of the first failure.
    [[nodiscard]] std::optional<std::string> closeAll();

private:
    [[nodiscard]] bool isInput(const std::string& path) const;

    std::string BASE;  ///< the command file's path without its extension
    std::vector<std::string> inputs_;
    std::map<std::string, TextFile> open_;
};

}  // namespace merox
