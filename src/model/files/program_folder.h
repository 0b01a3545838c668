#pragma once
// Where the program keeps its data, settings and catalogue files.

#include <optional>
#include <string>

#include "util/result_code.h"

namespace korvadel {

struct ProgramFolder {
    std::string path;
    bool seeded = false;          // the default files were copied in at this start
    ResultCode seedCode = rc::Ok; // the first failure while seeding; seeding is tried again next time
};

// The program folder, without a trailing "/":
//  - dataDirArg (the --data-dir option) when given;
//  - otherwise exeDir when it holds Setup.Dat or setup.bak (in any letter case), as in a workshop
//    installation that keeps everything next to the program;
//  - otherwise userDataDir. When that has neither Setup.Dat nor setup.bak yet, it is created and
//    seeded with the installed default files of defaultFilesDir, sub-folders included; files
//    already there (in any letter case) are kept, and Setup.Dat is copied last so that an
//    interrupted seeding is repeated.
[[nodiscard]] ProgramFolder resolveProgramDirectory(const std::optional<std::string>& dataDirArg,
                                                    const std::string& exeDir, const std::string& userDataDir,
                                                    const std::string& defaultFilesDir);

// Copies every file below `from` that `to` does not have yet, Setup.Dat last. rc::Ok, or the code
// of the first failure (nothing is copied after it).
[[nodiscard]] ResultCode seedProgramFolder(const std::string& from, const std::string& to);

// The default folder of job files.
[[nodiscard]] std::string jobFolder(const std::string& programDir);

} // namespace korvadel
