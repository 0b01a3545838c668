#pragma once
// Small helpers for file tests: text read and written whole, and a child process that runs with
// a resource limit (a full disc, no descriptors left). The folders themselves are
// scratch::ScratchFolder.

#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/scratch_folder.h"

namespace korvadel::test {

using scratch::ScratchFolder;

inline void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs `body` in a child process whose `resource` limit (RLIMIT_FSIZE, RLIMIT_NOFILE ...) is set
// to `limit` first, and returns what `body` returned (0-255), or -1 when the child did not exit
// normally. Writes past a file size limit come up short instead of killing the process, which is
// how a full disc looks to a writer.
inline int runWithLimit(int resource, rlim_t limit, const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{limit, limit};
        if (::setrlimit(resource, &rl) != 0)
            ::_exit(255);
        ::_exit(body() & 0xFF);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace korvadel::test
