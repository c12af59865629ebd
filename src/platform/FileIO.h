#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and crash-safe writes. A write goes to a temporary file in the same folder,
// is flushed to disk, then renamed over the target: a process that dies half-way leaves the
// previous file whole. In a browser page the write is then handed to the page's storage.
namespace FileIO {

std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Returns false (and logs why) when any step fails; the previous file is then untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents);
// The same without logging: `error` says why it failed. Safe to call from a worker thread.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents, std::string& error);

// Removes the temporary files that writes of processes no longer running left in `folder` when
// they died before the rename ("NAME.tmpPID"); a write still under way in a live process is
// left alone. Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

} // namespace FileIO
} // namespace engine
