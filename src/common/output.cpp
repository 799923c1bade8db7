#include "common/output.h"

#include <algorithm>
#include <filesystem>

#include "common/fatal.h"

namespace merox {

TextFile::TextFile(std::string path)
    : path_(std::move(path)),
      file_(std::make_unique<std::ofstream>(path_, std::ios::binary)),
      stream_(file_.get()) {}

void TextFile::write(std::string_view bytes) {
    stream_->write(bytes.data(), std::ssize(bytes));
    if (file_ && file_->fail()) BADEXIT(writeError());
}

std::optional<std::string> TextFile::close() {
    if (!file_ || file_->fail()) return std::nullopt;
    file_->close();
    if (file_->fail()) return writeError();
    return std::nullopt;
}

std::string TextFile::writeError() const {
    return cat("Error writing output file: ", path_);
}

TextFile* OutputFiles::tryCreate(const std::string& extension, IfOpen ifOpen) {
    if (ifOpen == IfOpen::Continue && open_.contains(extension)) return &open_.at(extension);
    close(extension);

    const std::string path = MKFNAME(extension);
    if (isInput(path)) return nullptr;
    TextFile file(path);
    if (!file.isOpen()) return nullptr;
    return &open_.emplace(extension, std::move(file)).first->second;
}

TextFile& OutputFiles::create(const std::string& extension, IfOpen ifOpen) {
    TextFile* file = tryCreate(extension, ifOpen);
    if (file == nullptr) BADEXIT(cat("Error creating output file: ", MKFNAME(extension), " "));
    return *file;
}

void OutputFiles::close(const std::string& extension) {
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
        auto failure = file.close();
        if (!firstFailure) firstFailure = std::move(failure);
    }
    open_.clear();
    return firstFailure;
}

bool OutputFiles::isInput(const std::string& path) const {
    return std::any_of(inputs_.begin(), inputs_.end(), [&](const std::string& input) {
        std::error_code ignored;
        return std::filesystem::equivalent(path, input, ignored);
    });
}

}  // namespace merox
