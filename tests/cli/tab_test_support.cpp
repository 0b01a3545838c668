/*
 * Gives the korvadel-tab tests a way to run the built tool in a forked child whose standard output
 * and error go to scratch files, which are read back into a ToolRun and then removed. It also
 * supplies fixtures: a sample job, a settings block with changed values, and that block's raw
 * bytes. runTool waits for the child before reading either file, so each run sees complete output.
 * readBack reports a failed job-file read as a test failure but still returns whatever was read.
 */
#include "cli/tab_test_support.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include "support/element_builders.h"
#include "util/text_tools.h"

namespace korvadel::test {

using scratch::ScratchFolder;

std::string asText(const std::vector<std::uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

std::string toolPath()
{
    return KORVADEL_TAB_PATH;
}

ToolRun runTool(const ScratchFolder& dir, const std::vector<std::string>& args, rlim_t fileSizeLimit)
{
    std::vector<std::string> argv = {toolPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    // raw holds pointers into the strings of argv, so argv must outlive the execv call; the
    // trailing nullptr ends the list as execv requires.
    std::vector<char*> raw;
    for (std::string& a : argv)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    const std::string out = dir.file(".stdout"), err = dir.file(".stderr");

    const pid_t child = ::fork();
    if (child == 0) {
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(o, 1);
        ::dup2(e, 2);
        // With the default action restored, a write past the file-size limit ends the child by
        // signal, and exitCode then comes out as -1.
        std::signal(SIGXFSZ, SIG_DFL);
        ::alarm(120); // a reader that blocks on a pipe fails its test instead of hanging the suite
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        // The limit is set only when a size was given; a failed setrlimit exits with 126, kept
        // apart from the 127 that follows a failed execv.
        if (fileSizeLimit != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(126);
        ::execv(raw[0], raw.data());
        _exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ToolRun r;
    // Any end by signal, such as SIGXFSZ or SIGALRM after 120 seconds, gives -1 rather than an
    // exit status.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = asText(dir.read(".stdout"));
    r.err = asText(dir.read(".stderr"));
    ::unlink(out.c_str());
    ::unlink(err.c_str());
    return r;
}

JobFileContents readBack(const std::string& path)
{
    JobFileContents c;
    // EXPECT rather than ASSERT, so the test continues and the caller still gets the contents.
    EXPECT_EQ(readJobFile(path, c), rc::Ok);
    return c;
}

Job csvJob()
{
    Job job;
    // The band code with a comma, and the information texts with a semicolon, double quotes, an
    // empty entry and a line break, give the output separators and quotes to deal with.
    job.edgeBands = {makeBand(2, "ABS-2", "ABS 2 mm"), makeBand(9, "PVC,04", "PVC")};
    JobMaterial board;
    board.setCode("IV18");
    board.setLabel("Iveral 18");
    job.materials.push_back(board);
    job.addInfo = {makeInfo(4, {"rupe; \"35\"", "", "levo\nkrilo"})};
    job.elements = {makeElement({.length = 720, .width = 560, .quantity = 3, .label = "Bok",
                                 .edges = {2, 9, 0, 2}, .texture = 1, .materialIndex = 1, .addInfoId = 4}),
                    makeElement({.length = 2000, .width = 18, .quantity = 65535, .label = "Letva, 2 m", .priority = 1})};
    return job;
}

SettingsBlock toolSettings()
{
    SettingsBlock s;
    s.setWriteBackFlag(1);
    s.setLengthUnit(2);
    s.setRoundingExponent(-2);
    s.setControlsBackgroundColour(0x00F0FFFF);
    s.setScrambleKey("abc");
    s.setScrambledUserText(1, ScrambleText("abc", "\xC8"
                                                  "a\xE8"
                                                  "ak")); // "Čačak"
    s.bytes()[7000] = 0x5A;                               // no field names it
    return s;
}

std::vector<std::uint8_t> bytesOf(const SettingsBlock& s)
{
    // A plain copy of the whole block, for comparing byte by byte.
    return {s.bytes().begin(), s.bytes().end()};
}

} // namespace korvadel::test
