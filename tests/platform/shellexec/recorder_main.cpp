// A stand-in program for ShellExecute tests: writes its arguments, working
// directory, session and open descriptors to $TNX_RECORD (through a
// temporary file and a rename, so a reader never sees half a record).
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* record = std::getenv("TNX_RECORD");
    if (!record)
        return 2;
    std::string text = "argv0:" + std::string(argv[0]) + "\n";
    for (int i = 1; i < argc; ++i)
        text += "arg:" + std::string(argv[i]) + "\n";
    char cwd[4096] = {};
    if (getcwd(cwd, sizeof cwd))
        text += "cwd:" + std::string(cwd) + "\n";
    text += std::string("own session:") + (getsid(0) == getpid() ? "yes" : "no") + "\n";
    if (DIR* fds = opendir("/proc/self/fd")) {
        const int own = dirfd(fds);
        while (const dirent* entry = readdir(fds)) {
            if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != own)
                text += "fd:" + std::string(entry->d_name) + "\n";
        }
        closedir(fds);
    }
    const std::string partial = std::string(record) + ".part";
    FILE* out = std::fopen(partial.c_str(), "w");
    if (!out)
        return 2;
    std::fputs(text.c_str(), out);
    std::fclose(out);
    return std::rename(partial.c_str(), record) == 0 ? 0 : 2;
}
