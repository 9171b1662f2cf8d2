// A private temporary directory that stands in for the user's home: the
// configuration and download directories point into it while it lives, and
// the profile cache forgets its files when it goes.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/kernel/profile_cache.h"

// Makes a fresh directory under TMPDIR, or under /tmp when that is unset or empty, and points HOME
// and two XDG variables into it. The config path handed out by config() lies below the same root,
// so files placed there with Write are found through XDG_CONFIG_HOME. The destructor drops the
// profile cache before it deletes the tree. Copying is disabled because two owners would both
// remove the directory.
class ScratchDirectory {
  public:
    ScratchDirectory() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/tunnelix-XXXXXX";
        // mkdtemp replaces the six X's in the string's own buffer, so pattern holds the real name
        // only after a successful call.
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
        setenv("HOME", path_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (path_ + "/config").c_str(), 1);
        setenv("XDG_DOWNLOAD_DIR", (path_ + "/downloads").c_str(), 1);
    }
    ~ScratchDirectory() {
        win::kernel::DiscardProfileCache();
        std::error_code ignored;
        // A test may have locked a directory, and remove_all could not empty it then. The iterator
        // yields a directory before it descends, so the owner's rights are back in time for its
        // contents.
        for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
            if (entry.is_directory())
                chmod(entry.path().c_str(), 0700);
        }
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string config() const { return path_ + "/config/tunnelix"; }
    std::string inConfig(const std::string& name) const { return config() + "/" + name; }

    static void Write(const std::string& file, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static bool Exists(const std::string& file) { return std::filesystem::exists(file); }

  private:
    std::string path_;
};
